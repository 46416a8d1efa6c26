// The week's figures from the employee list alone: the department runs the
// reports and exports split the list into, and the wages, hours and their
// run and store totals in 32-bit steps.
#include "store/week.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "store/lists.h"
#include "tests/support/fixtures.h"
#include "tests/support/records.h"

namespace {

using WeekTest = ConsoleTest;

// Appends a record in the order given, with its hours and rate.
EmployeeRecord* appendWorker(const char* department, float rate, float regular, float overtime,
                             float sick = 0) {
  // The name is the same for each worker, since runs depend on the department alone. The caller
  // gets the record back to add shifts to it.
  EmployeeRecord* record = appendRecord(department, "E", "", rate);
  record->regularHours = regular;
  record->overtimeHours = overtime;
  record->sickHours = sick;
  return record;
}

// A run reduced to comparable values, with a string of its own for the name; the defaulted
// comparison lets the tests compare whole lists of runs.
struct FoundRun {
  std::string name;
  std::size_t first, count;
  bool operator==(const FoundRun&) const = default;
};

std::vector<FoundRun> listRuns() {
  std::vector<FoundRun> runs;
  // The name is read as zero-terminated text, so a run must add the terminator itself when the
  // 20-byte field has none.
  for (const DepartmentRun& r : departmentRuns(employeeListRecords()))
    runs.push_back({r.name.text, r.first, r.count});
  return runs;
}

TEST_F(WeekTest, DepartmentRunsAreAdjacentRecordsEqualByCaseToTheRunsFirstRecord) {
  // A department field filled to its last byte has no zero.
  constexpr const char* kFull = "Fresh Fruit & Greens";
  // The full name has exactly 20 characters. Should the field ever grow, this stops the build
  // before the cases quietly lose their point.
  static_assert(sizeof(EmployeeRecord::department) == 20);
  struct Case {
    const char* what;
    std::vector<std::string> departments;
    std::vector<FoundRun> expected;
  } cases[] = {
      {"no employees", {}, {}},
      {"case ties join the run named by its first record",
       {"Deli", "DELI", "Meat"},
       {{"Deli", 0, 2}, {"Meat", 2, 1}}},
      {"a department split by another is two runs",
       {"deli", "Meat", "Deli"},
       {{"deli", 0, 1}, {"Meat", 1, 1}, {"Deli", 2, 1}}},
      {"fields without a zero compare and name by their 20 bytes",
       {kFull, "FRESH FRUIT & GREENS", "Fresh Fruit & Greenz"},
       {{kFull, 0, 2}, {"Fresh Fruit & Greenz", 2, 1}}},
      {"an empty department is a run of its own", {"", "", "A"}, {{"", 0, 2}, {"A", 2, 1}}},
  };
  for (const Case& c : cases) {
    resetRecordStore();
    for (const std::string& department : c.departments) {
      EmployeeRecord* record = appendRecord("", "E");
      // Copies the terminator along when there is room: "Deli" takes 5 bytes, while a name of 20
      // characters fills the field and leaves no zero. The variant ending in "z" differs only in
      // the last byte, so a comparison that stops early would join it to the run before.
      std::memcpy(record->department, department.data(),
                  std::min(department.size() + 1, sizeof record->department));
    }
    EXPECT_EQ(listRuns(), c.expected) << c.what;
  }
}

TEST_F(WeekTest, GivesWagesHoursAndTheRunAndStoreTotals) {
  appendWorker("Deli", 10, 40, 2, 4)->schedule[1] = ShiftTime{9, 0, 17, 30};  // 400 + 15 x 2
  appendWorker("DELI", 12.5f, 8, 0)->schedule[2] = ShiftTime{22, 0, 26, 15};  // past midnight
  appendWorker("Meat", 9, 20, 0, 1)->schedule[0] = ShiftTime{6, 0, 10, 0};
  // The first two workers share a run despite the different case. Its payroll is 430 + 12.5 x 8 =
  // 530, its paid hours are 42 + 8 = 50 and its planned hours 8.5 + 4.25 = 12.75. Sick hours are
  // summed separately and enter neither wages nor paid hours.
  const WeekFigures week = computeWeek(employeeListRecords());
  ASSERT_EQ(week.employees.size(), 3u);
  EXPECT_EQ(week.employees[0].wages, 430);
  EXPECT_EQ(week.employees[0].paidHours, 42);
  EXPECT_EQ(week.employees[1].wages, 100);
  EXPECT_EQ(week.employees[1].plannedHours, 4.25f);
  EXPECT_EQ(week.employees[2].wages, 180);
  ASSERT_EQ(week.runs.size(), 2u);
  EXPECT_STREQ(week.runs[0].run.name.text, "Deli");
  EXPECT_EQ(week.runs[0].totals.payroll, 530);
  EXPECT_EQ(week.runs[0].totals.paidHours, 50);
  EXPECT_EQ(week.runs[0].totals.hours.regular, 48);
  EXPECT_EQ(week.runs[0].totals.hours.overtime, 2);
  EXPECT_EQ(week.runs[0].totals.hours.sick, 4);
  EXPECT_EQ(week.runs[0].totals.plannedHours, 12.75f);
  EXPECT_EQ(week.runs[1].totals.payroll, 180);
  EXPECT_EQ(week.runs[1].totals.hours.sick, 1);
  // The store covers both runs: 530 + 180 = 710 in wages, 50 + 20 = 70 paid hours and 12.75 + 4 =
  // 16.75 planned.
  EXPECT_EQ(week.store.payroll, 710);
  EXPECT_EQ(week.store.paidHours, 70);
  EXPECT_EQ(week.store.hours.regular, 68);
  EXPECT_EQ(week.store.hours.sick, 5);
  EXPECT_EQ(week.store.plannedHours, 16.75f);
}

TEST_F(WeekTest, KeepsEveryRunningTotalIn32Bits) {
  // 2^24 + 1 is no float: each sum stays at 2^24, where a double sum would
  // reach 2^24 + 2.
  appendWorker("A", 1, 16777216, 0);
  appendWorker("A", 1, 1, 0);
  // The third worker is in another department, so the store total has to lose a 1 twice, while the
  // first run loses it once.
  appendWorker("B", 1, 1, 0);
  const WeekFigures week = computeWeek(employeeListRecords());
  EXPECT_EQ(week.runs[0].totals.payroll, 16777216.0f);
  EXPECT_EQ(week.runs[0].totals.paidHours, 16777216.0f);
  EXPECT_EQ(week.runs[0].totals.hours.regular, 16777216.0f);
  EXPECT_EQ(week.store.payroll, 16777216.0f);
  EXPECT_EQ(week.store.hours.regular, 16777216.0f);
  // The order of the figures matters in 32-bit steps: from 16777216 each added 1 is rounded away,
  // whereas 1 + 1 + 16777216 would reach 16777218.
  EXPECT_EQ(storeSales({16777216, 1, 1}), 16777216.0f);
}

}  // namespace
