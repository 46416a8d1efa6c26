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
    {3, 2, "Sick: "},       {4, 2, "Vac: "},       {5, 2, "Other: "}};
constexpr RecordField kShownFields[] = {{1, 14, "%.14s", EMPLOYEE_FIELD(department)},
                                        {1, 40, "%.20s", EMPLOYEE_FIELD(name)},
                                        {1, 73, "%.5s", EMPLOYEE_FIELD(payrollNumber)}};

}  // namespace

void paintHoursLabels() { printLabels(kHoursLabels); }

void editHours() {
  openPane(paintHoursLabels);
  EmployeeRecord& record = *currentEmployee;
  printFields(record, kShownFields);

  // The record changes only once all four amounts are in, so an entry cut
  // short (a hang-up at one of the fields) books nothing: the amounts are
  // increments, and one booked in part would be booked again when the entry
  // is typed once more.
  HoursBooking booking;
  booking.worked = readAmount(2, 9, AmountField::kKeep);
  booking.sick = readAmount(3, 8, AmountField::kKeep);
  booking.vacation = readAmount(4, 7, AmountField::kKeep);
  booking.other = readAmount(5, 9, AmountField::kKeep);
  bookHours(record, booking);
  leavePane();
}
