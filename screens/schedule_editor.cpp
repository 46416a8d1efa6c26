#include "screens/schedule_editor.h"

#include "base/clock.h"
#include "console/keys.h"
#include "console/screen.h"
#include "screens/editor_pane.h"
#include "screens/list_pages.h"
#include "screens/record_fields.h"
#include "screens/windows.h"
#include "store/lists.h"
#include "store/payroll.h"
#include "store/records.h"
#include "store/shift_rules.h"
#include "store/text_field.h"
#include "text/number_format.h"

namespace {

constexpr int kDays = 7;
constexpr int kMarkerColumn = 49;
constexpr int kShiftColumn = 54;
constexpr int kDayHoursColumn = 68;
constexpr int kPayrollColumn = 23;

// The form's labels, then the weekdays at column 50 of rows 1 (Sunday) to 7.
constexpr PaneLabel kScheduleLabels[] = {
    {1, 2, "Department: "}, {2, 2, "Employee: "}, {3, 2, "F/P: "}, {4, 2, "Department Payroll: $"},
    {1, 50, "Sun "},        {2, 50, "Mon "},      {3, 50, "Tue "}, {4, 50, "Wed "},
    {5, 50, "Thu "},        {6, 50, "Fri "},      {7, 50, "Sat "}};
constexpr RecordField kShownFields[] = {{1, 14, "%.20s", EMPLOYEE_FIELD(department)},
                                        {2, 12, "%.40s", EMPLOYEE_FIELD(name)},
                                        {3, 7, "%c", EMPLOYEE_FIELD(employment)}};

void printDayMarker(int day, unsigned char glyph) {
  setTextPosition(day, kMarkerColumn);
  printText("%c", glyph);
}

// Reads keys until one lies between low and high, prints it and gives its
// value; every other key is ignored unechoed.
int readDigit(char low, char high) {
  for (;;) {
    const int code = readKey();
    if (code >= low && code <= high) {
      printText("%c", code);
      return code - '0';
    }
  }
}

// Two digits up to last (store/shift_rules.h), whose ones digit is 9: the
// tens are limited to last's, the ones take any digit.
int readTwoDigits(int last) {
  static_assert(kLastShiftHour % 10 == 9 && kLastShiftMinute % 10 == 9);
  const int tens = readDigit('0', static_cast<char>('0' + last / 10));
  return tens * 10 + readDigit('0', '9');
}

// Reads the new shift of day (1..7) over the shown one and puts it in the
// place of the old one, in the record and in the department totals.
void enterShift(EmployeeRecord& record, int day) {
  showCursor();
  setTextPosition(day, kShiftColumn);
  ShiftTime entered;
  entered.startHour = static_cast<int16_t>(readTwoDigits(kLastShiftHour));
  printText(":");
  entered.startMinute = static_cast<int16_t>(readTwoDigits(kLastShiftMinute));
  printText("-");
  entered.endHour = static_cast<int16_t>(readTwoDigits(kLastShiftHour));
  printText(":");
  entered.endMinute = static_cast<int16_t>(readTwoDigits(kLastShiftMinute));

  replaceShift(record, day - 1, entered, *currentDepartment);
  hideCursor();
  paintSchedulePanel();
}

// Up and Down move the marker within the week, Enter types the marked day's
// shift, Esc ends.
void selectDays(EmployeeRecord& record) {
  hideCursor();
  int day = 1;
  printDayMarker(day, kCheckMark);
  for (;;) {
    const int code = readKey();
    if (code == key::kEscape) return;
    if (code == key::kEnter) {
      enterShift(record, day);
    } else if (code == key::kExtended) {
      const int scanCode = readKey();
      const int step = scanCode == key::kUp ? -1 : scanCode == key::kDown ? 1 : 0;
      if (step != 0 && day + step >= 1 && day + step <= kDays) {
        printDayMarker(day, ' ');
        day += step;
        printDayMarker(day, kCheckMark);
      }
    }
  }
}

// F or P, lower case taken as upper; there is no way past this step
// without one of them.
char readEmployment() {
  setTextPosition(3, 7);
  for (;;) {
    const int code = readKey();
    if (code == 'F' || code == 'f') return 'F';
    if (code == 'P' || code == 'p') return 'P';
  }
}

}  // namespace

void paintScheduleLabels() { printLabels(kScheduleLabels); }

void paintSchedulePanel() {
  const EmployeeRecord& record = *currentEmployee;
  const DepartmentRecord& department = *currentDepartment;
  for (int day = 1; day <= kDays; ++day) {
    const ShiftTime& shift = record.schedule[day - 1];
    setTextPosition(day, kShiftColumn);
    printText("%02i:%02i-%02i:%02i", shift.startHour, shift.startMinute, shift.endHour,
              shift.endMinute);
  }
  for (int day = 1; day <= kDays; ++day) {
    setTextPosition(day, kDayHoursColumn);
    printText("%05.1f", printableHours(department.dayHours[day - 1]));
  }
  setTextPosition(8, 67);
  printText("%06.1f", printableHours(departmentWeekHours(department)));
  // Blank-padded up to the marker column, so that a payroll that became
  // shorter leaves no digits of the one shown before.
  setTextPosition(4, kPayrollColumn);
  printText("%-*.2f", kMarkerColumn - kPayrollColumn, printableMoney(department.payroll));

  setTextPosition(5, 2);
  printText("%s", plansOvertime(record) ? "WARNING: Employee over 40 hours!"
                                        : "                                ");
}

void editSchedule() {
  setTextWindow(kEditorPane);
  paintScheduleLabels();
  if (!findOrAddDepartment()) {
    setTextPosition(8, 2);
    printText("memory allocation; error.");
    readKey();
    leavePane();
    return;
  }
  showCursor();
  EmployeeRecord& record = *currentEmployee;
  printFields(record, kShownFields);
  paintSchedulePanel();

  setTextPosition(8, 2);
  printText("change? (y/n)");
  const int answer = readKey();
  setTextPosition(8, 2);
  printText("             ");
  if (answer == 'y' || answer == 'Y') {
    setField(record.lastChanged, dateText(currentTime()).c_str());
    record.employment = readEmployment();
    setTextPosition(3, 7);
    printText("%c", record.employment);
    selectDays(record);
  }
  leavePane();
}
