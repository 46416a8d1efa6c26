#include "screens/hours_editor.h"

#include "screens/amount_entry.h"
#include "screens/editor_pane.h"
#include "screens/record_fields.h"
#include "store/lists.h"
#include "store/records.h"

namespace {

constexpr float kRegularWeek = 40;

float addHours(float total, float amount) {
  return static_cast<float>(static_cast<double>(total) + static_cast<double>(amount));
}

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

  float workRegular = record.regularHours;
  float workOvertime = record.overtimeHours;
  workRegular = addHours(workRegular, readAmount(2, 9, AmountField::kKeep));
  if (workRegular > kRegularWeek) {
    const double excess = static_cast<double>(workRegular) - kRegularWeek;
    workOvertime = static_cast<float>(static_cast<double>(workOvertime) + excess);
    workRegular = kRegularWeek;
  }
  const float sick = readAmount(3, 8, AmountField::kKeep);
  const float vacation = readAmount(4, 7, AmountField::kKeep);
  const float other = readAmount(5, 9, AmountField::kKeep);

  record.regularHours = workRegular;
  record.overtimeHours = workOvertime;
  record.sickHours = addHours(record.sickHours, sick);
  record.vacationHours = addHours(record.vacationHours, vacation);
  record.otherHours = addHours(record.otherHours, other);
  leavePane();
}
