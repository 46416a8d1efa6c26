// The three row painters of the record list browser: the employee
// statistics, hours and schedule lists, one record per row of the list
// window, fields printed as they are from column 2 on (column 1 holds the
// marker).
#include "console/screen.h"
#include "screens/browser.h"
#include "store/lists.h"
#include "store/records.h"

namespace {

constexpr int kPageRows = 10;

using RowPrinter = void (*)(int row, const EmployeeRecord& record);

// Paints up to ten records from the one under currentEmployee, then leaves
// the cursor on the record of row listRow (or on the page's last record
// when the page is shorter).
int paintPage(RowPrinter printRow) {
  EmployeeRecord* const first = currentEmployee;
  for (int row = 1; currentEmployee; ++row) {
    printRow(row, *currentEmployee);
    if (!currentEmployee->next || row == kPageRows) break;
    currentEmployee = currentEmployee->next;
  }
  currentEmployee = first;
  for (int row = 1; row < listRow && currentEmployee && currentEmployee->next; ++row)
    currentEmployee = currentEmployee->next;
  return listRow;
}

void printAt(int row, int column) { setTextPosition(row, column); }

void printStatisticsRow(int row, const EmployeeRecord& record) {
  printAt(row, 2);
  printText("%.20s", record.department);
  printAt(row, 24);
  printText("%.30s", record.name);
  printAt(row, 56);
  printText("%.2f", static_cast<double>(record.baseRate));
  printAt(row, 68);
  printText("%.10s", record.payrollNumber);
}

void printHoursRow(int row, const EmployeeRecord& record) {
  printAt(row, 2);
  printText("%.11s", record.department);
  printAt(row, 15);
  printText("%.20s", record.name);
  printAt(row, 36);
  printText("%.6s", record.payrollNumber);
  printAt(row, 44);
  printText("%.2f", static_cast<double>(record.regularHours));
  printAt(row, 53);
  printText("%.2f", static_cast<double>(record.overtimeHours));
  printAt(row, 61);
  printText("%.2f", static_cast<double>(record.sickHours));
  printAt(row, 67);
  printText("%.2f", static_cast<double>(record.vacationHours));
  printAt(row, 73);
  printText("%.2f", static_cast<double>(record.otherHours));
}

void printScheduleRow(int row, const EmployeeRecord& record) {
  printAt(row, 2);
  printText("%.20s", record.department);
  printAt(row, 25);
  printText("%.30s", record.name);
  // F or P; the zero byte of a record never scheduled shows as a blank.
  printAt(row, 57);
  printText("%c", record.employment);
  printAt(row, 69);
  printText("%.8s", record.lastChanged);
}

}  // namespace

int paintStatisticsPage() { return paintPage(printStatisticsRow); }
int paintHoursPage() { return paintPage(printHoursRow); }
int paintSchedulePage() { return paintPage(printScheduleRow); }
