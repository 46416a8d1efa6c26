/*
 * Walks the employee list once, run by run, and fills the figures of employees, runs and store on
 * the way. One WeeklyTotals lasts through the whole walk: addEmployeeWages adds to it, its
 * department sums are copied out at the end of each run, and its store sums are read after the
 * last one.
 */
#include "store/week.h"

#include "store/payroll.h"

namespace {

void addHours(HourSums& sums, const EmployeeRecord& e) {
  sums.regular = addStored(sums.regular, e.regularHours);
  sums.overtime = addStored(sums.overtime, e.overtimeHours);
  sums.sick = addStored(sums.sick, e.sickHours);
  sums.vacation = addStored(sums.vacation, e.vacationHours);
  sums.other = addStored(sums.other, e.otherHours);
}

}  // namespace

WeekFigures computeWeek(const std::vector<const EmployeeRecord*>& employees) {
  WeekFigures week;
  week.employees.reserve(employees.size());
  WeeklyTotals totals;
  for (const DepartmentRun& run : departmentRuns(employees)) {
    // Must come before the run's first employee: departmentHours and departmentPayroll are read
    // below as the sums of this run alone.
    startDepartment(totals, 0);
    RunWeek figures{run, {}};
    for (std::size_t i = run.first; i < run.first + run.count; ++i) {
      const EmployeeRecord& e = *employees[i];
      const float wages = addEmployeeWages(totals, e);
      const float planned = plannedWeekHours(e);
      // The cast makes this a double addition, so the sum is not rounded to 32 bits.
      week.employees.push_back(
          EmployeeWeek{wages, static_cast<double>(e.regularHours) + e.overtimeHours, planned});
      figures.totals.plannedHours = addStored(figures.totals.plannedHours, planned);
      addHours(figures.totals.hours, e);
      addHours(week.store.hours, e);
    }
    figures.totals.paidHours = totals.departmentHours;
    figures.totals.payroll = totals.departmentPayroll;
    week.store.plannedHours = addStored(week.store.plannedHours, figures.totals.plannedHours);
    week.runs.push_back(figures);
  }
  week.store.paidHours = totals.storeHours;
  week.store.payroll = totals.storePayroll;
  return week;
}

float storeSales(const std::vector<float>& runSales) {
  float sales = 0;
  for (const float s : runSales) sales = addStored(sales, s);
  return sales;
}
