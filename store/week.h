// The figures of a store's week, worked out from the employee records
// alone: each employee's wages, paid and planned hours, and per department
// run (store/department_runs.h) and for the store the sums of the five
// hour fields, the paid hours, the pay roll and the planned hours. The
// reports print them, the exports write them, and whatever else shows the
// week reads them here.
//
// Every sum is a 32-bit running total added in list order with the steps
// of store/payroll.h (addEmployeeWages, plannedWeekHours): the figures are
// the same to the bit wherever they are shown. The store's planned hours
// are its runs' added up, run by run, as the schedule report adds them; its
// other sums take every employee in turn. No cursor moves and nothing is
// changed.
#pragma once

#include <vector>

#include "store/department_runs.h"
#include "store/records.h"

// The sums of the five hour fields, each a 32-bit running total.
struct HourSums {
  float regular = 0, overtime = 0, sick = 0, vacation = 0, other = 0;
};

struct EmployeeWeek {
  float wages = 0;
  // regularHours + overtimeHours, unrounded.
  double paidHours = 0;
  // The seven shifts' lengths (plannedWeekHours).
  float plannedHours = 0;
};

// A run's or the store's totals: paidHours and payroll as the weekly
// report adds them up, plannedHours as the schedule report does.
struct WeekTotals {
  HourSums hours;
  float paidHours = 0;
  float payroll = 0;
  float plannedHours = 0;
};

struct RunWeek {
  DepartmentRun run;
  WeekTotals totals;
};

struct WeekFigures {
  std::vector<EmployeeWeek> employees;  // in list order
  std::vector<RunWeek> runs;
  WeekTotals store;
};

WeekFigures computeWeek(const std::vector<const EmployeeRecord*>& employees);

// The store's sales: the runs' sales added in run order, each step rounded
// to 32 bits.
float storeSales(const std::vector<float>& runSales);
