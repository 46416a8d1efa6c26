// Looking a store over: a clean store passes, each kind of damage is one
// line naming the file and the record, and what the program itself leaves
// (a stale plan, float rounding) is no damage.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "store/coding.h"
#include "store/lists.h"
#include "store/payroll.h"
#include "store/record_files.h"
#include "store/text_field.h"
#include "tests/support/records.h"
#include "tests/tool/tool_fixture.h"

namespace {

// Where a field of record `record` (from 0) starts in employee.dat.
std::size_t at(int record, std::size_t offset) { return record * 190 + offset; }

// Gives every test the same saved store: Lee, Anne and José in that file order, and one department
// record, Deli. The tests damage the files by byte offset or change the lists in memory and save
// again, then compare what the check prints.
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
      // findOrAddDepartment takes no argument: it works from currentEmployee, so that is set
      // first, and it leaves the record for replaceShift in currentDepartment.
      currentEmployee = e;
      ASSERT_TRUE(findOrAddDepartment());
      // 9:00 to 15:30 is 6.5 hours, and 18:00 to 25:30, which runs past midnight, is 7.5. Two
      // employees make the planned 13.00 on Monday (day 1) and 15.00 on Saturday (day 6) that
      // later messages quote.
      replaceShift(*e, 1, {9, 0, 15, 30}, *currentDepartment);
      replaceShift(*e, 6, {18, 0, 25, 30}, *currentDepartment);
    }
    save();
  }

  // Rewrites the whole file from the edited bytes, so an edit may also lengthen or shorten it. The
  // lists in memory are untouched; a later save() writes them over the edit.
  static void change(const char* file, const std::function<void(std::string&)>& edit) {
    std::string bytes = readFileBytes(file);
    edit(bytes);
    writeFileBytes(file, bytes);
  }

  // Overwrites the number in place. The offset counts from the start of the file, so for an
  // employee it comes from at().
  static void putFloat(std::string& bytes, std::size_t offset, float value) {
    putFloat32(reinterpret_cast<uint8_t*>(bytes.data() + offset), value);
  }
};

TEST_F(CheckTest, CleanStore) {
  ToolRun run = tool({"check"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "No damage found in employee.dat (3 records) and depart.dat (1 record).\n");
  EXPECT_EQ(run.err, "");
  // A store without depart.dat still passes, and the message then leaves that file out. A missing
  // employee.dat is an error instead, as the last test shows.
  ASSERT_EQ(std::remove("depart.dat"), 0);
  run = tool({"check"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "No damage found in employee.dat (3 records).\n");
}

TEST_F(CheckTest, EachDamageIsOneLine) {
  const float nan = std::nanf("");
  const float inf = INFINITY;
  // Each edit must upset one thing only, because the whole output is compared with the one line.
  // The edits that capture by reference use nan and inf above, which outlive the table.
  const struct {
    const char* file;
    std::function<void(std::string&)> edit;
    std::string line;
  } cases[] = {
      {"employee.dat", [](std::string& b) { b += "12345"; },
       "employee.dat: 575 bytes are not whole 190-byte records (5 bytes left over)"},
      {"depart.dat", [](std::string& b) { b.pop_back(); },
       "depart.dat: 59 bytes are not whole 60-byte records (59 bytes left over)"},
      {"depart.dat",
       [](std::string& b) {
         // The added records are zero-filled and get the names D10001 to D42767, all different and
         // six characters long, so neither a duplicate name nor a missing zero adds a second line.
         // The total is one more than the 32,767 allowed.
         b.resize(32768 * 60);
         for (int i = 1; i < 32768; ++i)
           b.replace(i * 60, 6, std::string("D").append(std::to_string(10000 + i)));
       },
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
         // The copy is needed because the next line overwrites Anne's record. Whole records change
         // places, so pay roll numbers stay unique and Deli's shifts add up as before; only the
         // order is wrong.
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
      {"employee.dat", [](std::string& b) { b.replace(at(2, 88), 5, std::string("1001\0", 5)); },
       "employee.dat: record 3 (Deli, Jos\xc3\xa9): pay roll number 1001 is record 2's too (Deli, "
       "Baker, Anne)"},
      {"employee.dat", [](std::string& b) { b[at(1, 122)] = 'f'; },
       "employee.dat: record 2 (Deli, Baker, Anne): employment is the byte 0x66, not F, P or 0"},
      {"employee.dat", [](std::string& b) { b[at(0, 122)] = ' '; },
       "employee.dat: record 1 (Bakery, Lee): employment is the byte 0x20, not F, P or 0"},
      {"employee.dat",
       [&](std::string& b) {
         // Both values are finite by themselves, but 40 times 1e37 is 4e38, beyond the float limit
         // of about 3.4e38. This way the line reports the wages and not one of the fields.
         putFloat(b, at(0, 98), 40);
         putFloat(b, at(0, 118), 1e37f);
       },
       "employee.dat: record 1 (Bakery, Lee): wages (base rate times hours) are not a finite "
       "number (inf)"},
      {"employee.dat",
       [&](std::string& b) {
         // 3e38 at a rate of 1 still fits a float, so the infinity expected here has to arise
         // further on in the wage calculation.
         putFloat(b, at(0, 102), 3e38f);
         putFloat(b, at(0, 118), 1);
       },
       "employee.dat: record 1 (Bakery, Lee): wages (base rate times hours) are not a finite "
       "number (inf)"},
      // A second record of the department, its name written in other
      // letters: the plan is right, but the lookup finds only the first.
      {"depart.dat",
       [](std::string& b) {
         // Doubling the file copies the 60-byte record with its hours. The new name has the same
         // length and its own zero, so the two names differ in nothing but case.
         b += b;
         b.replace(60, 5, std::string("DELI\0", 5));
       },
       "depart.dat: record 2 (DELI): the same department as record 1 (Deli)"},
  };
  // Both files are kept as saved by SetUp and put back after each case, so no damage carries over
  // into the next one.
  const std::string employees = readFileBytes("employee.dat");
  const std::string departments = readFileBytes("depart.dat");
  for (const auto& c : cases) {
    change(c.file, c.edit);
    const ToolRun run = tool({"check"});
    EXPECT_EQ(run.status, 1) << c.line;
    // Comparing the whole output also proves that no other finding, note or closing "No damage
    // found" line is printed.
    EXPECT_EQ(run.out, c.line + "\n");
    writeFileBytes("employee.dat", employees);
    writeFileBytes("depart.dat", departments);
  }
}

// What the program itself writes is no damage: its own states pass, and a
// plan that no longer matches the shifts is a note, one line for the
// department.
TEST_F(CheckTest, StatesTheProgramWritesAreNoDamage) {
  const std::string clean =
      "No damage found in employee.dat (3 records) and depart.dat (1 record).\n";
  const struct {
    const char* what;
    std::function<void()> change;
    std::string out;
  } cases[] = {
      {"pay roll numbers left empty",
       [] {
         // The comma expression rewinds first and then yields the head of the list. Three empty
         // numbers are equal, yet they must not be reported as duplicates of each other.
         for (EmployeeRecord* e = (rewindEmployees(), currentEmployee); e; e = e->next)
           setField(e->payrollNumber, "");
       },
       clean},
      {"employment set",
       [] {
         rewindEmployees();
         currentEmployee->employment = 'P';
         currentEmployee->next->employment = 'F';
       },
       clean},
      {"a scheduled employee deleted",
       [] {
         // Lee is first, so the next record is Anne. Unlinking her leaves Deli's totals at 13.00
         // and 15.00, while José's shifts alone give 6.50 and 7.50.
         rewindEmployees();
         currentEmployee = currentEmployee->next;
         unlinkCurrentEmployee();
       },
       "depart.dat: record 1 (Deli): note: planned hours Monday 13.00, Saturday 15.00; the "
       "employees' shifts add up to Monday 6.50, Saturday 7.50 (the program leaves such a plan, "
       "as when a scheduled employee is deleted)\n"
       "No damage found in employee.dat (2 records) and depart.dat (1 record).\n"},
  };
  const std::string employees = readFileBytes("employee.dat");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from the three employees in the restored file, not from the list the
    // previous case changed. The departments are not reloaded, as no case alters their totals.
    discardEmployees();
    ASSERT_TRUE(loadEmployees());
    c.change();
    save();
    const ToolRun run = tool({"check"});
    // A note does not count as damage: the status stays 0 and the closing "No damage found" line
    // still follows it.
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, "");
    writeFileBytes("employee.dat", employees);
  }

  // A plan off by a whole minute or an hour is a note too.
  for (const float monday : {14.0f, 13 + 1.0f / 60}) {
    // Offset 28 is the Monday total. Each round sets the value outright, so nothing is restored in
    // between. One minute is 1/60 hour, which makes 13.0167 and prints as 13.02.
    change("depart.dat", [&](std::string& b) { putFloat(b, 24 + 4 * 1, monday); });
    const ToolRun run = tool({"check"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "depart.dat: record 1 (Deli): note: planned hours Monday " +
                           std::string(monday == 14 ? "14.00" : "13.02") +
                           "; the employees' shifts add up to Monday 13.00 (the program leaves "
                           "such a plan, as when a scheduled employee is deleted)\n" +
                           clean);
  }
}

// The department totals are kept by adding and taking away each shift as
// it changes; what that leaves over is rounding, not damage.
TEST_F(CheckTest, RoundingOfTheRunningTotalsIsNoDamage) {
  change("depart.dat", [](std::string& b) {
    // 0.004 hours is about 14 seconds, less than half a minute, so a Monday of 13.004 must still
    // pass for 13.00.
    const float monday = getFloat32(reinterpret_cast<const uint8_t*>(b.data() + 28));
    putFloat32(reinterpret_cast<uint8_t*>(b.data() + 28), monday + 0.004f);
  });
  EXPECT_EQ(tool({"check"}).status, 0);

  // Many changes of one shift leave the totals within the rounding.
  for (int round = 0; round < 500; ++round) {
    // Works on the lists in memory, which never saw the 0.004 added to the file; the save() below
    // replaces that edit.
    rewindEmployees();
    EmployeeRecord* anne = currentEmployee->next;
    currentEmployee = anne;
    ASSERT_TRUE(findOrAddDepartment());
    // Start and end minutes vary with the round, so the length keeps changing: round 1 is 8:01 to
    // 17:07, or 9.1 hours, which no float holds exactly. Each replacement can therefore leave a
    // little rounding in the Tuesday total.
    const ShiftTime shift{8, static_cast<int16_t>(round % 60), 17,
                          static_cast<int16_t>((round * 7) % 60)};
    replaceShift(*anne, 2, shift, *currentDepartment);
  }
  save();
  EXPECT_EQ(tool({"check"}).out,
            "No damage found in employee.dat (3 records) and depart.dat (1 record).\n");
}

// A large department of long shifts, scheduled in the reverse of the
// file's order: the plan's running float total lies more than half a
// minute from the shifts' sum, all of it rounding.
TEST_F(CheckTest, RoundingOfALargeDepartmentIsNoNote) {
  // Both lists are emptied, or Deli and its employees would be saved along with the new
  // department.
  discardEmployees();
  releaseDepartments();
  constexpr int kStaff = 6000;
  std::vector<EmployeeRecord*> staff;
  // The numbers run from 10000 to 15999, all five digits, so the names sort as text in the order
  // they are appended. The empty pay roll numbers cannot clash.
  for (int i = 0; i < kStaff; ++i)
    staff.push_back(appendRecord("Grocery", "Clerk " + std::to_string(10000 + i), "", 12.5f));
  // The total nears 177,000 hours, where neighbouring floats lie 1/64 hour apart, so one addition
  // can be off by almost half a minute. Adding in another order rounds differently, which sets the
  // plan apart from a sum in file order.
  for (int i = kStaff - 1; i >= 0; --i) {
    currentEmployee = staff[i];
    ASSERT_TRUE(findOrAddDepartment());
    // 29 hours and 1 to 59 minutes: most are no binary fraction.
    const ShiftTime shift{0, 0, 29, static_cast<int16_t>(1 + (i * 37) % 59)};
    replaceShift(*staff[i], 3, shift, *currentDepartment);
  }
  save();
  double sum = 0;
  for (const EmployeeRecord* e : staff) sum += storedShiftLength(e->schedule[3]);
  // Makes sure the test has something to prove: 1/120 hour is half a minute, and with a smaller
  // gap the check below would pass without allowing for a department's size.
  ASSERT_GT(std::fabs(currentDepartment->dayHours[3] - sum), 1.0 / 120);
  const ToolRun run = tool({"check"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "No damage found in employee.dat (6000 records) and depart.dat (1 record).\n");

  // A plan further out than rounding can take it is a note.
  const double tolerance = kStaff * sum * std::ldexp(1.0, -24);
  // The tolerance is the number of shifts times their sum times 2^-24, the largest relative error
  // of one float rounding. Here that is roughly 63 hours, so the plan is moved by about 95.
  change("depart.dat", [&](std::string& b) {
    const float wednesday = getFloat32(reinterpret_cast<const uint8_t*>(b.data() + 24 + 4 * 3));
    putFloat32(reinterpret_cast<uint8_t*>(b.data() + 24 + 4 * 3),
               static_cast<float>(wednesday + 1.5 * tolerance));
  });
  // Only the start of the note is looked for, since the figures after it depend on how the
  // additions rounded.
  EXPECT_NE(tool({"check"}).out.find("note: planned hours Wednesday"), std::string::npos);
}

TEST_F(CheckTest, SeveralFindingsAndAMissingStore) {
  change("employee.dat", [](std::string& b) {
    // Sixty letters fill the name field to its last byte, leaving no room for the zero. The byte
    // added next makes 3 * 190 + 1 = 571.
    b.replace(at(0, 28), 60, std::string(60, 'L'));
    b += "x";
  });
  // A department name without its zero matches none of its employees.
  change("depart.dat", [](std::string& b) { b.replace(0, 20, "DeliDeliDeliDeliDeli"); });
  const ToolRun run = tool({"check"});
  EXPECT_EQ(run.status, 1);
  // The order is fixed: employee.dat before depart.dat, the file's size before its records, and
  // damage to a record before its note. A partial record at the end does not stop the whole ones
  // from being checked.
  EXPECT_EQ(run.out,
            "employee.dat: 571 bytes are not whole 190-byte records (1 byte left over)\n"
            "employee.dat: record 1 (Bakery, " +
                std::string(60, 'L') +
                "): name has no terminating zero\n"
                "depart.dat: record 1 (DeliDeliDeliDeliDeli): name has no terminating zero\n"
                "depart.dat: record 1 (DeliDeliDeliDeliDeli): note: planned hours Monday 13.00, "
                "Saturday 15.00; the employees' shifts add up to Monday 0.00, Saturday 0.00 (the "
                "program leaves such a plan, as when a scheduled employee is deleted)\n");

  // depart.dat is still there and still damaged, but without employee.dat nothing is reported
  // about it: the output is empty and the reason goes to the error stream. The status is 1, the
  // same as for damage.
  ASSERT_EQ(std::remove("employee.dat"), 0);
  const ToolRun missing = tool({"check"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out, "");
  EXPECT_EQ(missing.err, "payrota-tool: cannot read employee.dat: No such file or directory\n");
}

}  // namespace
