#include "reports/weekly_report.h"

#include <vector>

#include "console/line_input.h"
#include "console/screen.h"
#include "reports/report_walk.h"
#include "store/lists.h"
#include "store/payroll.h"
#include "store/week.h"
#include "text/number_format.h"
#include "text/number_input.h"

namespace {

// The sales asked for so far, the run's last.
std::vector<float>& salesOf(void* context) { return *static_cast<std::vector<float>*>(context); }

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
  salesOf(context).push_back(askSales(runName));
  reportPrint(file, "\nDepartment: %s\n\n", runName);
  reportPrint(file,
              "Employee                           rate   reg    ot     sick   vac    other\n\n");
}

void record(void*, ReportFile& file, const EmployeeRecord& r, const EmployeeWeek& week) {
  reportPrint(file, "%-32.32s  $%-7.2f%-7.2f%-7.2f%-7.2f%-7.2f%-7.2f\n", r.name,
              printableMoney(r.baseRate), printableHours(r.regularHours),
              printableHours(r.overtimeHours), printableHours(r.sickHours),
              printableHours(r.vacationHours), printableHours(r.otherHours));
  reportPrint(file, "Pay Roll #%-10.10s       Wages: $%.2f\n\n", r.payrollNumber,
              printableMoney(week.wages));
}

void runEnd(void* context, ReportFile& file, const WeekTotals& run) {
  printTotals(file, "Departmental Totals:   ", "                       ", run.payroll,
              salesOf(context).back(), run.paidHours);
}

void storeEnd(void* context, ReportFile& file, const WeekTotals& store) {
  printTotals(file, "Total ", "Total ", store.payroll, storeSales(salesOf(context)),
              store.paidHours);
}

}  // namespace

void writeWeeklyReport() {
  std::vector<float> sales;
  const WeekFigures week = computeWeek(employeeListRecords());
  walkDepartmentRuns("weekly.rpt", "\n\nWeekly Report generated on %s by\n",
                     ReportSteps{&sales, &week, runStart, record, runEnd, storeEnd});
}
