// The week's figures from the records alone: the department runs the
// reports and exports split the list into, and the wages, hours and their
// run and store totals in 32-bit steps.
#include "store/week.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "store/text_field.h"

namespace {

EmployeeRecord employee(const char* department, float rate, float regular, float overtime,
                        float sick = 0) {
  EmployeeRecord record;
  setField(record.department, department);
  record.baseRate = rate;
  record.regularHours = regular;
  record.overtimeHours = overtime;
  record.sickHours = sick;
  return record;
}

// A department field filled to its last byte, without a zero.
EmployeeRecord withoutZero(const char* twentyBytes) {
  EmployeeRecord record;
  std::memcpy(record.department, twentyBytes, sizeof record.department);
  return record;
}

struct FoundRun {
  std::string name;
  std::size_t first, count;
  bool operator==(const FoundRun&) const = default;
};

std::vector<FoundRun> runsOf(const std::vector<EmployeeRecord>& employees) {
  std::vector<FoundRun> runs;
  for (const DepartmentRun& r : departmentRuns(recordPointers(employees)))
    runs.push_back({r.name.text, r.first, r.count});
  return runs;
}

TEST(DepartmentRuns, AreAdjacentRecordsEqualByCaseToTheRunsFirstRecord) {
  struct Case {
    const char* what;
    std::vector<EmployeeRecord> employees;
    std::vector<FoundRun> expected;
  } cases[] = {
      {"no employees", {}, {}},
      {"case ties join the run named by its first record",
       {employee("Deli", 0, 0, 0), employee("DELI", 0, 0, 0), employee("Meat", 0, 0, 0)},
       {{"Deli", 0, 2}, {"Meat", 2, 1}}},
      {"a department split by another is two runs",
       {employee("deli", 0, 0, 0), employee("Meat", 0, 0, 0), employee("Deli", 0, 0, 0)},
       {{"deli", 0, 1}, {"Meat", 1, 1}, {"Deli", 2, 1}}},
      {"fields without a zero compare and name by their 20 bytes",
       {withoutZero("Fresh Fruit & Greens"), withoutZero("FRESH FRUIT & GREENS"),
        withoutZero("Fresh Fruit & Greenz")},
       {{"Fresh Fruit & Greens", 0, 2}, {"Fresh Fruit & Greenz", 2, 1}}},
      {"an empty department is a run of its own",
       {employee("", 0, 0, 0), employee("", 0, 0, 0), employee("A", 0, 0, 0)},
       {{"", 0, 2}, {"A", 2, 1}}},
  };
  for (const Case& c : cases) EXPECT_EQ(runsOf(c.employees), c.expected) << c.what;
}

TEST(ComputeWeek, GivesWagesAndTheRunAndStoreTotals) {
  std::vector<EmployeeRecord> employees = {
      employee("Deli", 10, 40, 2, 4),  // 400 + 15 x 2
      employee("DELI", 12.5f, 8, 0),   // 100
      employee("Meat", 9, 20, 0, 1),   // 180
  };
  employees[0].schedule[1] = ShiftTime{9, 0, 17, 30};
  employees[1].schedule[2] = ShiftTime{22, 0, 26, 15};  // past midnight
  employees[2].schedule[0] = ShiftTime{6, 0, 10, 0};
  const WeekFigures week = computeWeek(recordPointers(employees));
  ASSERT_EQ(week.employees.size(), 3u);
  EXPECT_EQ(week.employees[0].wages, 430);
  EXPECT_EQ(week.employees[0].paidHours, 42);
  EXPECT_EQ(week.employees[1].wages, 100);
  EXPECT_EQ(week.employees[2].wages, 180);
  EXPECT_EQ(week.employees[1].plannedHours, 4.25f);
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
  EXPECT_EQ(week.store.payroll, 710);
  EXPECT_EQ(week.store.paidHours, 70);
  EXPECT_EQ(week.store.hours.regular, 68);
  EXPECT_EQ(week.store.hours.sick, 5);
  EXPECT_EQ(week.store.plannedHours, 16.75f);
}

TEST(ComputeWeek, KeepsEveryRunningTotalIn32Bits) {
  // 2^24 + 1 is no float: each sum stays at 2^24, where a double sum would
  // reach 2^24 + 2.
  const std::vector<EmployeeRecord> employees = {employee("A", 1, 16777216, 0),
                                                 employee("A", 1, 1, 0), employee("B", 1, 1, 0)};
  const WeekFigures week = computeWeek(recordPointers(employees));
  EXPECT_EQ(week.runs[0].totals.payroll, 16777216.0f);
  EXPECT_EQ(week.runs[0].totals.paidHours, 16777216.0f);
  EXPECT_EQ(week.runs[0].totals.hours.regular, 16777216.0f);
  EXPECT_EQ(week.store.payroll, 16777216.0f);
  EXPECT_EQ(week.store.hours.regular, 16777216.0f);
  EXPECT_EQ(storeSales({16777216, 1, 1}), 16777216.0f);
}

}  // namespace
