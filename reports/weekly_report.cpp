#include "reports/weekly_report.h"

#include "console/keyboard.h"
#include "console/number_format.h"
#include "console/number_input.h"
#include "console/screen.h"
#include "reports/report_walk.h"
#include "store/payroll.h"

namespace {

WeeklyTotals totals;

double money(double value) { return printable(value, 2); }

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

void runStart(ReportFile& file, const char* runName) {
  startDepartment(totals, askSales(runName));
  reportPrint(file, "\nDepartment: %s\n\n", runName);
  reportPrint(file,
              "Employee                           rate   reg    ot     sick   vac    other\n\n");
}

void record(ReportFile& file, const EmployeeRecord& r) {
  const float wages = addEmployeeWages(totals, r);
  reportPrint(file, "%-32.32s  $%-7.2f%-7.2f%-7.2f%-7.2f%-7.2f%-7.2f\n", r.name, money(r.baseRate),
              money(r.regularHours), money(r.overtimeHours), money(r.sickHours),
              money(r.vacationHours), money(r.otherHours));
  reportPrint(file, "Pay Roll #%-10.10s       Wages: $%.2f\n\n", r.payrollNumber, money(wages));
}

void runEnd(ReportFile& file) {
  endDepartment(totals);
  reportPrint(file, "\nDepartmental Totals:   Pay Roll  : $%.2f\n", money(totals.departmentPayroll));
  reportPrint(file, "                       Sales     : $%.2f\n", money(totals.departmentSales));
  reportPrint(file, "                       Hours     :  %.2f\n", money(totals.departmentHours));
  if (totals.departmentHours != 0) {
    reportPrint(file, "                       Sales/Hour: $%.2f\n\n",
                money(salesPerHour(totals.departmentSales, totals.departmentHours)));
  }
}

void storeEnd(ReportFile& file) {
  reportPrint(file, "\nTotal Pay Roll  : $%.2f\n", money(totals.storePayroll));
  reportPrint(file, "Total Sales     : $%.2f\n", money(totals.storeSales));
  reportPrint(file, "Total Hours     :  %.2f\n", money(totals.storeHours));
  if (totals.storeHours != 0) {
    reportPrint(file, "Total Sales/Hour: $%.2f\n\n",
                money(salesPerHour(totals.storeSales, totals.storeHours)));
  }
}

}  // namespace

void writeWeeklyReport() {
  totals = WeeklyTotals{};
  walkDepartmentRuns("weekly.rpt", "\n\nWeekly Report generated on %s by\n",
                     ReportSteps{runStart, record, runEnd, storeEnd});
}
