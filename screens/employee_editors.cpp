#include "screens/employee_editors.h"

#include <new>

#include "console/keyboard.h"
#include "console/screen.h"
#include "screens/amount_entry.h"
#include "store/lists.h"
#include "store/records.h"
#include "store/text_field.h"

namespace {

// Entry positions in the pane, right after each label.
constexpr int kDepartmentColumn = 14;
constexpr int kNameColumn = 12;
constexpr int kBaseRateColumn = 13;
constexpr int kPayrollColumn = 19;

void leavePane() {
  hideCursor();
  clearWindow();
  setTextWindow(kListWindow);
}

}  // namespace

void paintEmployeeLabels() {
  setTextPosition(1, 2);
  printText("Department: ");
  setTextPosition(2, 2);
  printText("Employee: ");
  setTextPosition(3, 2);
  printText("Base Rate: ");
  setTextPosition(4, 2);
  printText("Pay Roll Number: ");
}

void editBaseRate() {
  setTextWindow(kEditorPane);
  paintEmployeeLabels();
  showCursor();
  EmployeeRecord& record = *currentEmployee;
  setTextPosition(1, kDepartmentColumn);
  printText("%.20s", record.department);
  setTextPosition(2, kNameColumn);
  printText("%.40s", record.name);
  setTextPosition(4, kPayrollColumn);
  printText("%.*s", static_cast<int>(fieldLength(record.payrollNumber)), record.payrollNumber);
  record.baseRate = readAmount(3, kBaseRateColumn, AmountField::kBlank);
  leavePane();
}

bool addEmployee() {
  setTextWindow(kEditorPane);
  paintEmployeeLabels();
  showCursor();

  char department[sizeof EmployeeRecord::department] = {};
  char name[sizeof EmployeeRecord::name] = {};
  char payrollNumber[sizeof EmployeeRecord::payrollNumber] = {};
  readLine(1, kDepartmentColumn, department, sizeof department);
  readLine(2, kNameColumn, name, sizeof name);
  const float baseRate = readAmount(3, kBaseRateColumn, AmountField::kKeep);
  readLine(4, kPayrollColumn, payrollNumber, sizeof payrollNumber);
  hideCursor();

  EmployeeRecord* record = new (std::nothrow) EmployeeRecord;
  if (!record) {
    // Printed right after the pay roll number; the key lets it be read
    // before the pane is cleared.
    printText("memory allocation; error.");
    readKey();
    leavePane();
    return false;
  }
  // A new record starts with zero hours, an empty schedule, an empty
  // lastChanged and employment 0 (its member initialisers).
  setField(record->department, department);
  setField(record->name, name);
  setField(record->payrollNumber, payrollNumber);
  record->baseRate = baseRate;
  linkEmployeeInOrder(record);
  leavePane();
  return true;
}
