// Looking a store over: a clean store passes, and each kind of damage is
// one line naming the file and the record.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "store/coding.h"
#include "store/payroll.h"
#include "tests/tool/tool_fixture.h"

namespace {

// Where a field of record `record` (from 0) starts in employee.dat.
std::size_t at(int record, std::size_t offset) { return record * 190 + offset; }

class CheckTest : public ToolTest {
 protected:
  // Bakery: Lee, never scheduled (no department record). Deli: Baker,
  // Anne and José, scheduled through the editor's rules.
  void SetUp() override {
    ToolTest::SetUp();
    addRecord("Bakery", "Lee", "2001", 11);
    EmployeeRecord* anne = addRecord("Deli", "Baker, Anne", "1001", 10);
    EmployeeRecord* jose = addRecord("Deli", "Jos\x82", "1002", 9);
    for (EmployeeRecord* e : {anne, jose}) {
      currentEmployee = e;
      ASSERT_TRUE(findOrAddDepartment());
      replaceShift(*e, 1, {9, 0, 15, 30}, *currentDepartment);
      replaceShift(*e, 6, {18, 0, 25, 30}, *currentDepartment);
    }
    save();
  }

  static void change(const char* file, const std::function<void(std::string&)>& edit) {
    std::string bytes = readFileBytes(file);
    edit(bytes);
    writeFileBytes(file, bytes);
  }

  static void putFloat(std::string& bytes, std::size_t offset, float value) {
    putFloat32(reinterpret_cast<uint8_t*>(bytes.data() + offset), value);
  }
};

TEST_F(CheckTest, CleanStore) {
  ToolRun run = tool({"check"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "No damage found in employee.dat (3 records) and depart.dat (1 record).\n");
  EXPECT_EQ(run.err, "");
  ASSERT_EQ(std::remove("depart.dat"), 0);
  run = tool({"check"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "No damage found in employee.dat (3 records).\n");
}

TEST_F(CheckTest, EachDamageIsOneLine) {
  const float nan = std::nanf("");
  const float inf = INFINITY;
  const struct {
    const char* file;
    std::function<void(std::string&)> edit;
    std::string line;
  } cases[] = {
      {"employee.dat", [](std::string& b) { b += "12345"; },
       "employee.dat: 575 bytes are not whole 190-byte records (5 bytes left over)"},
      {"depart.dat", [](std::string& b) { b.pop_back(); },
       "depart.dat: 59 bytes are not whole 60-byte records (59 bytes left over)"},
      {"depart.dat", [](std::string& b) { b.resize(32768 * 60); },
       "depart.dat: 32768 records, more than 32,767"},
      {"employee.dat", [](std::string& b) { b.replace(at(0, 8), 20, "BakeryBakeryBakeryBa"); },
       "employee.dat: record 1 (BakeryBakeryBakeryBa, Lee): department has no terminating zero"},
      {"employee.dat", [](std::string& b) { b.replace(at(0, 28), 60, std::string(60, 'L')); },
       "employee.dat: record 1 (Bakery, " + std::string(60, 'L') +
           "): name has no terminating zero"},
      {"employee.dat", [](std::string& b) { b.replace(at(2, 88), 10, "1002222222"); },
       "employee.dat: record 3 (Deli, Jos\xc3\xa9): pay roll number has no terminating zero"},
      {"employee.dat", [](std::string& b) { b.replace(at(0, 123), 11, "05/14/2026x"); },
       "employee.dat: record 1 (Bakery, Lee): date of the last schedule change has no "
       "terminating zero"},
      {"employee.dat", [&](std::string& b) { putFloat(b, at(2, 98), nan); },
       "employee.dat: record 3 (Deli, Jos\xc3\xa9): regular hours is not a finite number (nan)"},
      {"employee.dat", [&](std::string& b) { putFloat(b, at(1, 118), -inf); },
       "employee.dat: record 2 (Deli, Baker, Anne): base rate is not a finite number (-inf)"},
      {"employee.dat", [](std::string& b) { b[at(0, 134 + 8 * 2 + 2)] = 75; },
       "employee.dat: record 1 (Bakery, Lee): the Tuesday shift 00:75-00:00 has times the "
       "schedule editor cannot enter"},
      {"employee.dat",
       [](std::string& b) {
         const std::string anne = b.substr(at(1, 0), 190);
         b.replace(at(1, 0), 190, b.substr(at(2, 0), 190));
         b.replace(at(2, 0), 190, anne);
       },
       "employee.dat: record 3 (Deli, Baker, Anne): out of department and name order after "
       "record 2 (Deli, Jos\xc3\xa9)"},
      {"depart.dat", [&](std::string& b) { putFloat(b, 20, nan); },
       "depart.dat: record 1 (Deli): pay roll is not a finite number (nan)"},
      {"depart.dat", [&](std::string& b) { putFloat(b, 24 + 4 * 3, inf); },
       "depart.dat: record 1 (Deli): Wednesday hours is not a finite number (inf)"},
      {"depart.dat", [&](std::string& b) { putFloat(b, 24 + 4 * 1, 14); },
       "depart.dat: record 1 (Deli): Monday hours are 14.00, the employees' Monday shifts add "
       "up to 13.00"},
      {"depart.dat", [&](std::string& b) { putFloat(b, 24 + 4 * 1, 13 + 1.0f / 60); },
       "depart.dat: record 1 (Deli): Monday hours are 13.02, the employees' Monday shifts add "
       "up to 13.00"},
  };
  const std::string employees = readFileBytes("employee.dat");
  const std::string departments = readFileBytes("depart.dat");
  for (const auto& c : cases) {
    change(c.file, c.edit);
    const ToolRun run = tool({"check"});
    EXPECT_EQ(run.status, 1) << c.line;
    EXPECT_EQ(run.out, c.line + "\n");
    writeFileBytes("employee.dat", employees);
    writeFileBytes("depart.dat", departments);
  }
}

// The department totals are kept by adding and taking away each shift as
// it changes; what that leaves over is rounding, not damage.
TEST_F(CheckTest, RoundingOfTheRunningTotalsIsNoDamage) {
  change("depart.dat", [](std::string& b) {
    const float monday = getFloat32(reinterpret_cast<const uint8_t*>(b.data() + 28));
    putFloat32(reinterpret_cast<uint8_t*>(b.data() + 28), monday + 0.004f);
  });
  EXPECT_EQ(tool({"check"}).status, 0);

  // Many changes of one shift leave the totals within the rounding.
  for (int round = 0; round < 500; ++round) {
    rewindEmployees();
    EmployeeRecord* anne = currentEmployee->next;
    currentEmployee = anne;
    ASSERT_TRUE(findOrAddDepartment());
    const ShiftTime shift{8, static_cast<int16_t>(round % 60), 17,
                          static_cast<int16_t>((round * 7) % 60)};
    replaceShift(*anne, 2, shift, *currentDepartment);
  }
  save();
  EXPECT_EQ(tool({"check"}).out,
            "No damage found in employee.dat (3 records) and depart.dat (1 record).\n");
}

TEST_F(CheckTest, SeveralFindingsAndAMissingStore) {
  change("employee.dat", [](std::string& b) {
    b.replace(at(0, 28), 60, std::string(60, 'L'));
    b += "x";
  });
  // A department name without its zero matches none of its employees.
  change("depart.dat", [](std::string& b) { b.replace(0, 20, "DeliDeliDeliDeliDeli"); });
  const ToolRun run = tool({"check"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out,
            "employee.dat: 571 bytes are not whole 190-byte records (1 byte left over)\n"
            "employee.dat: record 1 (Bakery, " +
                std::string(60, 'L') +
                "): name has no terminating zero\n"
                "depart.dat: record 1 (DeliDeliDeliDeliDeli): name has no terminating zero\n"
                "depart.dat: record 1 (DeliDeliDeliDeliDeli): Monday hours are 13.00, the "
                "employees' Monday shifts add up to 0.00\n"
                "depart.dat: record 1 (DeliDeliDeliDeliDeli): Saturday hours are 15.00, the "
                "employees' Saturday shifts add up to 0.00\n");

  ASSERT_EQ(std::remove("employee.dat"), 0);
  const ToolRun missing = tool({"check"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out, "");
  EXPECT_EQ(missing.err, "payrota-tool: cannot read employee.dat: No such file or directory\n");
}

}  // namespace
