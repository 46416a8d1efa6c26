#include "screens/employee_editors.h"

#include <new>

#include "console/keys.h"
#include "console/line_input.h"
#include "console/screen.h"
#include "screens/amount_entry.h"
#include "screens/editor_pane.h"
#include "screens/record_fields.h"
#include "store/lists.h"
#include "store/records.h"
#include "store/text_field.h"

namespace {

// Entry positions in the pane, right after each label.
constexpr int kDepartmentColumn = 14;
constexpr int kNameColumn = 12;
constexpr int kBaseRateColumn = 13;
constexpr int kPayrollColumn = 19;

constexpr PaneLabel kEmployeeLabels[] = {{1, 2, "Department: "},
                                         {2, 2, "Employee: "},
                                         {3, 2, "Base Rate: "},
                                         {4, 2, "Pay Roll Number: "}};
// The record as editBaseRate shows it above the entry.
constexpr RecordField kShownFields[] = {
    {1, kDepartmentColumn, "%.20s", EMPLOYEE_FIELD(department)},
    {2, kNameColumn, "%.40s", EMPLOYEE_FIELD(name)},
    {4, kPayrollColumn, "%.10s", EMPLOYEE_FIELD(payrollNumber)}};

}  // namespace

void paintEmployeeLabels() { printLabels(kEmployeeLabels); }

void editBaseRate() {
  openPane(paintEmployeeLabels);
  EmployeeRecord& record = *currentEmployee;
  printFields(record, kShownFields);
  record.baseRate = readAmount(3, kBaseRateColumn, AmountField::kBlank);
  leavePane();
}

bool addEmployee() {
  openPane(paintEmployeeLabels);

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
