#include "screens/hours_editor.h"

#include "screens/amount_entry.h"
#include "screens/editor_pane.h"
#include "screens/record_fields.h"
#include "store/lists.h"
#include "store/payroll.h"
#include "store/records.h"

namespace {

constexpr PaneLabel kHoursLabels[] = {
    {1, 2, "Department: "}, {1, 30, "Employee: "}, {1, 63, "Pay Roll #"}, {2, 2, "Hours: "},
    {3, 2, "Sick: "}, {4, 2, "Vac: "}, {5, 2, "Other: "}};
constexpr RecordField kShownFields[] = {{1, 14, "%.14s", EMPLOYEE_FIELD(department)},
                                        {1, 40, "%.20s", EMPLOYEE_FIELD(name)},
                                        {1, 73, "%.5s", EMPLOYEE_FIELD(payrollNumber)}};

}  // namespace

void paintHoursLabels() { printLabels(kHoursLabels); }

void editHours() {
  openPane(paintHoursLabels);
  EmployeeRecord& record = *currentEmployee;
  printFields(record, kShownFields);

  // Each amount is booked as soon as it is accepted, so that a save on a
  // hang-up keeps every amount the user has entered.
  bookHoursWorked(record, readAmount(2, 9, AmountField::kKeep));
  bookSickHours(record, readAmount(3, 8, AmountField::kKeep));
  bookVacationHours(record, readAmount(4, 7, AmountField::kKeep));
  bookOtherHours(record, readAmount(5, 9, AmountField::kKeep));
  leavePane();
}
