#include "screens/hours_editor.h"

#include "console/screen.h"
#include "screens/amount_entry.h"
#include "store/lists.h"
#include "store/records.h"

namespace {

constexpr float kRegularWeek = 40;

float addHours(float total, float amount) {
  return static_cast<float>(static_cast<double>(total) + static_cast<double>(amount));
}

}  // namespace

void paintHoursLabels() {
  setTextPosition(1, 2);
  printText("Department: ");
  setTextPosition(1, 30);
  printText("Employee: ");
  setTextPosition(1, 63);
  printText("Pay Roll #");
  setTextPosition(2, 2);
  printText("Hours: ");
  setTextPosition(3, 2);
  printText("Sick: ");
  setTextPosition(4, 2);
  printText("Vac: ");
  setTextPosition(5, 2);
  printText("Other: ");
}

void editHours() {
  setTextWindow(kEditorPane);
  paintHoursLabels();
  showCursor();
  EmployeeRecord& record = *currentEmployee;
  setTextPosition(1, 14);
  printText("%.14s", record.department);
  setTextPosition(1, 40);
  printText("%.20s", record.name);
  setTextPosition(1, 73);
  printText("%.5s", record.payrollNumber);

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

  hideCursor();
  clearWindow();
  setTextWindow(kListWindow);
}
