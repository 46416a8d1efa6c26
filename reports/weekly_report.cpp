#include "reports/weekly_report.h"

#include "console/keyboard.h"
#include "console/number_format.h"
#include "console/number_input.h"
#include "console/screen.h"
#include "reports/report_walk.h"

namespace {

// The running values of one report. Every sum and the wages are formed in
// double and stored back into their floats after each step.
struct WeeklyTotals {
  float departmentSales;
  float departmentPayroll;
  float departmentHours;
  float storePayroll;
  float storeSales;
  float storeHours;
};

WeeklyTotals totals;

float add(float total, double amount) { return static_cast<float>(total + amount); }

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
  totals.departmentPayroll = 0;
  totals.departmentHours = 0;
  totals.departmentSales = askSales(runName);
  reportPrint(file, "\nDepartment: %s\n\n", runName);
  reportPrint(file,
              "Employee                           rate   reg    ot     sick   vac    other\n\n");
}

void record(ReportFile& file, const EmployeeRecord& r) {
  const double rate = r.baseRate;
  const float wages = static_cast<float>(rate * r.regularHours + (rate * 1.5) * r.overtimeHours);
  const double hours = static_cast<double>(r.regularHours) + r.overtimeHours;
  totals.storePayroll = add(totals.storePayroll, wages);
  totals.departmentPayroll = add(totals.departmentPayroll, wages);
  totals.departmentHours = add(totals.departmentHours, hours);
  totals.storeHours = add(totals.storeHours, hours);
  reportPrint(file, "%-32.32s  $%-7.2f%-7.2f%-7.2f%-7.2f%-7.2f%-7.2f\n", r.name, money(r.baseRate),
              money(r.regularHours), money(r.overtimeHours), money(r.sickHours),
              money(r.vacationHours), money(r.otherHours));
  reportPrint(file, "Pay Roll #%-10.10s       Wages: $%.2f\n\n", r.payrollNumber, money(wages));
}

void runEnd(ReportFile& file) {
  totals.storeSales = add(totals.storeSales, totals.departmentSales);
  reportPrint(file, "\nDepartmental Totals:   Pay Roll  : $%.2f\n", money(totals.departmentPayroll));
  reportPrint(file, "                       Sales     : $%.2f\n", money(totals.departmentSales));
  reportPrint(file, "                       Hours     :  %.2f\n", money(totals.departmentHours));
  if (totals.departmentHours != 0) {
    reportPrint(file, "                       Sales/Hour: $%.2f\n\n",
                money(static_cast<double>(totals.departmentSales) / totals.departmentHours));
  }
}

void storeEnd(ReportFile& file) {
  reportPrint(file, "\nTotal Pay Roll  : $%.2f\n", money(totals.storePayroll));
  reportPrint(file, "Total Sales     : $%.2f\n", money(totals.storeSales));
  reportPrint(file, "Total Hours     :  %.2f\n", money(totals.storeHours));
  if (totals.storeHours != 0) {
    reportPrint(file, "Total Sales/Hour: $%.2f\n\n",
                money(static_cast<double>(totals.storeSales) / totals.storeHours));
  }
}

}  // namespace

void writeWeeklyReport() {
  totals = WeeklyTotals{};
  walkDepartmentRuns("weekly.rpt", "\n\nWeekly Report generated on %s by\n",
                     ReportSteps{runStart, record, runEnd, storeEnd});
}
