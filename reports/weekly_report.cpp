#include "reports/weekly_report.h"

#include <vector>

#include "console/line_input.h"
#include "console/number_format.h"
#include "console/number_input.h"
#include "console/screen.h"
#include "reports/report_walk.h"
#include "store/lists.h"
#include "store/payroll.h"
#include "store/week.h"

namespace {

// The week's figures and how far the walk has come through them.
struct WeeklyWalk {
  WeekFigures week;
  std::size_t nextEmployee = 0;
  std::size_t nextRun = 0;
  float runSales = 0;
  std::vector<float> salesOfRuns;
};

WeeklyWalk& walkOf(void* context) { return *static_cast<WeeklyWalk*>(context); }

// Asks for the run's sales until a number can be read from the answer; a
// new answer is typed over the old one without blanking it.
float askSales(const char* runName) {
  setTextPosition(7, 1);
  printText("%74s", "");
  setTextPosition(8, 1);
  printText("%74s", "");
  setTextPosition(7, 1);
  printText("Enter sales for %s department:", runName);
  showCursor();
  char answer[20];
  float sales;
  do {
    readLine(8, 1, answer, sizeof answer);
  } while (!convertNumber(answer, &sales));
  hideCursor();
  return sales;
}

// A block of totals: pay roll, sales and hours, and sales per hour when
// there are hours. The first line starts with firstLead after an empty
// line, the others with lead.
void printTotals(ReportFile& file, const char* firstLead, const char* lead, float payroll,
                 float sales, float hours) {
  reportPrint(file, "\n%sPay Roll  : $%.2f\n", firstLead, printableMoney(payroll));
  reportPrint(file, "%sSales     : $%.2f\n", lead, printableMoney(sales));
  reportPrint(file, "%sHours     :  %.2f\n", lead, printableHours(hours));
  if (hours != 0)
    reportPrint(file, "%sSales/Hour: $%.2f\n\n", lead, printableMoney(salesPerHour(sales, hours)));
}

void runStart(void* context, ReportFile& file, const char* runName) {
  walkOf(context).runSales = askSales(runName);
  reportPrint(file, "\nDepartment: %s\n\n", runName);
  reportPrint(file,
              "Employee                           rate   reg    ot     sick   vac    other\n\n");
}

void record(void* context, ReportFile& file, const EmployeeRecord& r) {
  WeeklyWalk& walk = walkOf(context);
  const float wages = walk.week.employees[walk.nextEmployee++].wages;
  reportPrint(file, "%-32.32s  $%-7.2f%-7.2f%-7.2f%-7.2f%-7.2f%-7.2f\n", r.name, printableMoney(r.baseRate),
              printableHours(r.regularHours), printableHours(r.overtimeHours),
              printableHours(r.sickHours), printableHours(r.vacationHours),
              printableHours(r.otherHours));
  reportPrint(file, "Pay Roll #%-10.10s       Wages: $%.2f\n\n", r.payrollNumber, printableMoney(wages));
}

void runEnd(void* context, ReportFile& file) {
  WeeklyWalk& walk = walkOf(context);
  const WeekTotals& totals = walk.week.runs[walk.nextRun++].totals;
  walk.salesOfRuns.push_back(walk.runSales);
  printTotals(file, "Departmental Totals:   ", "                       ", totals.payroll,
              walk.runSales, totals.paidHours);
}

void storeEnd(void* context, ReportFile& file) {
  const WeeklyWalk& walk = walkOf(context);
  const WeekTotals& totals = walk.week.store;
  printTotals(file, "Total ", "Total ", totals.payroll, storeSales(walk.salesOfRuns),
              totals.paidHours);
}

}  // namespace

void writeWeeklyReport() {
  WeeklyWalk walk;
  walk.week = computeWeek(employeeListRecords());
  walkDepartmentRuns("weekly.rpt", "\n\nWeekly Report generated on %s by\n",
                     ReportSteps{&walk, runStart, record, runEnd, storeEnd});
}
