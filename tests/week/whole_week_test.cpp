// A manager's whole week through the main program on the scripted console:
// login, unlock, add an employee and rate her, book hours past 40, plan
// shifts with a night shift past midnight, the three reports, clear the
// hour fields and leave with Esc. The same program runs under valgrind in
// `make test`, where it must show no memory error and nothing lost.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "base/clock.h"
#include "console/keys.h"
#include "console/screen.h"
#include "shell/program.h"
#include "store/lists.h"
#include "store/payroll.h"
#include "store/record_files.h"
#include "store/records.h"
#include "tests/support/fixtures.h"
#include "tests/support/local_time.h"
#include "tests/support/password_bytes.h"
#include "tests/support/records.h"

namespace {

constexpr int kScramble = 77;

EmployeeRecord decodedEmployee(const std::string& bytes, std::size_t index) {
  EmployeeRecord record;
  decodeEmployee(reinterpret_cast<const uint8_t*>(bytes.data()) + index * kEmployeeRecordSize,
                 &record);
  return record;
}

class WholeWeekTest : public ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    setenv("PAYROTA_SCRAMBLE", "77", 1);
    setenv("TZ", "UTC0", 1);
    tzset();
    fixClockForTesting(localTime(2026, 12, 21, 9, 30, 0));
    writeFileBytes("!", passwordFileBytes("demo", kScramble));
    writeFileBytes("!!!", passwordFileBytes("records", kScramble));
    addRecord("Deli", "Baker, Ann", "1001", 12.5f);
    addRecord("Meat", "Cole, Dan", "2001", 15.0f);
    ASSERT_TRUE(saveRecords());
    resetRecordStore();
  }
  void TearDown() override {
    useSystemClock();
    unsetenv("PAYROTA_SCRAMBLE");
    ConsoleTest::TearDown();
  }

  void typeLine(const std::string& text) {
    console.addText(text);
    console.addKeys({key::kEnter});
  }
  void extendedKey(int scanCode) { console.addKeys({key::kExtended, scanCode}); }
  // Eight digits of a shift: start hour and minute, end hour and minute.
  void shift(const char* digits) { console.addText(digits); }

  int run() {
    try {
      runPayrota();
    } catch (const ProgramEnded& ended) {
      return ended.status;
    }
    return -1;
  }
};

TEST_F(WholeWeekTest, AWeekFromLoginToSaveKeepsEveryChange) {
  typeLine("demo");
  console.addKeys({'x'});  // start screen

  // Employee statistics: unlock, add an employee, rate the first one.
  console.addKeys({'1', '1'});
  typeLine("records");
  console.addKeys({'3'});
  extendedKey(key::kInsert);
  typeLine("Deli");
  typeLine("Adams, Eve");
  typeLine("11.75");
  typeLine("1002");
  console.addKeys({key::kEnter});  // edit the marked (first) record: Adams
  typeLine("13");
  console.addKeys({key::kEscape, key::kEscape});

  // Hours: Adams books 45 hours (5 of them overtime), sick, vacation, other.
  console.addKeys({'2', '1', key::kEnter});
  typeLine("45");
  typeLine("2");
  typeLine("1.5");
  typeLine("0.25");
  console.addKeys({key::kEscape});
  // The weekly report with sales typed for each department.
  console.addKeys({'2'});
  typeLine("1200");
  typeLine("800.50");
  console.addKeys({' ', key::kEscape});

  // Scheduler: Adams works Sunday 09:00-17:00 and a night Monday 22:00-26:00.
  console.addKeys({'3', '1', key::kEnter, 'y', 'f', key::kEnter});
  shift("09001700");
  extendedKey(key::kDown);
  console.addKeys({key::kEnter});
  shift("22002600");
  console.addKeys({key::kEscape, key::kEscape});
  console.addKeys({'2', ' ', '3', ' ', key::kEscape});

  // Clear the hour fields for the next week, then leave with Esc.
  console.addKeys({'2', '3', 'y', key::kEscape, key::kEscape});

  ASSERT_EQ(run(), 0);
  EXPECT_EQ(console.keysLeft(), 0u);

  const std::string employees = readFileBytes("employee.dat");
  ASSERT_EQ(employees.size(), 3 * kEmployeeRecordSize);
  const EmployeeRecord adams = decodedEmployee(employees, 0);
  EXPECT_STREQ(adams.name, "Adams, Eve");
  EXPECT_STREQ(adams.payrollNumber, "1002");
  EXPECT_EQ(adams.baseRate, 13.0f);
  EXPECT_EQ(adams.employment, 'F');
  EXPECT_STREQ(adams.lastChanged, "12/21/26");
  EXPECT_EQ(adams.schedule[0].startHour, 9);
  EXPECT_EQ(adams.schedule[0].endHour, 17);
  EXPECT_EQ(adams.schedule[1].startHour, 22);
  EXPECT_EQ(adams.schedule[1].endHour, 26);
  for (std::size_t i = 0; i < 3; ++i) {
    const EmployeeRecord record = decodedEmployee(employees, i);
    EXPECT_EQ(record.regularHours + record.overtimeHours + record.sickHours + record.vacationHours +
                  record.otherHours,
              0.0f)
        << "hours cleared for the next week";
  }
  EXPECT_STREQ(decodedEmployee(employees, 1).name, "Baker, Ann");
  EXPECT_STREQ(decodedEmployee(employees, 2).name, "Cole, Dan");

  const std::string departments = readFileBytes("depart.dat");
  ASSERT_EQ(departments.size(), kDepartmentRecordSize);
  DepartmentRecord deli;
  decodeDepartment(reinterpret_cast<const uint8_t*>(departments.data()), &deli);
  EXPECT_STREQ(deli.name, "Deli");
  EXPECT_EQ(deli.dayHours[0], 8.0f);
  EXPECT_EQ(deli.dayHours[1], 4.0f);
  EXPECT_EQ(deli.payroll, 12 * 13.0f);

  // Wages before the clearing: 40 regular and 5 overtime hours at 13.00.
  EmployeeRecord booked = adams;
  booked.regularHours = 40;
  booked.overtimeHours = 5;
  const std::string weekly = readFileBytes("weekly.rpt");
  EXPECT_NE(weekly.find("Adams, Eve"), std::string::npos) << weekly;
  char wages[64];
  std::snprintf(wages, sizeof wages, "Wages: $%.2f\n", static_cast<double>(employeeWages(booked)));
  EXPECT_NE(weekly.find(wages), std::string::npos) << weekly;
  EXPECT_NE(weekly.find("Sales     : $800.50"), std::string::npos) << weekly;
  EXPECT_NE(readFileBytes("schedule.rpt").find("Adams, Eve"), std::string::npos);
  EXPECT_NE(readFileBytes("employee.rpt").find("Cole, Dan"), std::string::npos);
}

}  // namespace
