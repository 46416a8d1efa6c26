/*
 * Groups employees and department records by folded name and works out the texts, sums and
 * warnings of a week's rota. The employee pass adds rows and day sums; the record pass then
 * attaches plans to those departments or appends departments without rows. Both passes share one
 * map from folded name to an index in the department list. The two date functions at the end stand
 * apart and need only the week's Sunday.
 */
#include "tool/rota_week.h"

#include <cstdio>
#include <unordered_map>
#include <utility>

#include "store/compare_no_case.h"
#include "store/payroll.h"
#include "store/shift_rules.h"
#include "store/text_field.h"
#include "tool/record_text.h"

namespace {

constexpr int kDayMinutes = 24 * 60;
constexpr const char* kMonthNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr const char* kEnDash = "\u2013";

// The key compareNoCase finds equal for equal departments: the field's
// text with A to Z folded to lower case.
template <std::size_t N>
std::string departmentKey(const char (&field)[N]) {
  // fieldLength bounds the copy, so a field without a terminating zero gives its whole N bytes and
  // nothing past them.
  std::string key(field, fieldLength(field));
  for (char& c : key)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return key;
}

// A clock value of a valid shift: past 24:00 as the time on the next day.
std::string dayClock(int minutes) { return clockText(minutes / 60 % 24, minutes % 60); }

RotaShift rotaShift(const ShiftTime& s) {
  RotaShift shift;
  shift.present = hasShift(s);
  if (!shift.present) return shift;
  shift.valid = *shiftProblem(s) == 0;
  shift.start = startMinutes(s);
  shift.end = endMinutes(s);
  if (!shift.valid) {
    // The stored hours are passed on unwrapped: dayClock would turn a wrong hour of 30 into 06 and
    // hide the fault.
    shift.text =
        clockText(s.startHour, s.startMinute) + kEnDash + clockText(s.endHour, s.endMinute);
    return shift;
  }
  // Minutes 1320 to 1560 give 22:00 to 02:00 and the mark +1. An end at exactly 1440 reads 00:00
  // without the mark, because the test below is strict.
  shift.text = dayClock(shift.start) + kEnDash + dayClock(shift.end);
  // Both ends on the next day (a start at 24:30) or only the end.
  if (shift.start >= kDayMinutes)
    shift.text = "+1 " + shift.text;
  else if (shift.end > kDayMinutes)
    shift.text += " +1";
  return shift;
}

void setPlan(RotaDepartment& department, const DepartmentRecord& record) {
  department.planKnown = true;
  for (int day = 0; day < 7; ++day) department.planned[day] = record.dayHours[day];
  department.plannedWeek = departmentWeekHours(record);
  department.wageCost = record.payroll;
}

std::string dateText(const CalendarDate& date, bool withYear) {
  char text[32];
  if (withYear)
    std::snprintf(text, sizeof text, "%d %s %d", date.day, kMonthNames[date.month - 1], date.year);
  else
    std::snprintf(text, sizeof text, "%d %s", date.day, kMonthNames[date.month - 1]);
  return text;
}

// The department of the key, added at the end of the rota when it is new.
RotaDepartment& departmentOf(RotaWeek& week, std::unordered_map<std::string, std::size_t>& found,
                             std::string key, const std::string& name) {
  // emplace leaves a known key's index alone; for a new key the list's size is the index the next
  // line fills. The returned reference holds only until another department is added, which may
  // move the list.
  const auto [place, added] = found.emplace(std::move(key), week.departments.size());
  if (added) week.departments.emplace_back().name = name;
  return week.departments[place->second];
}

}  // namespace

// Employees have to come before the records, since whichever names a department first fixes its
// place and spelling.
RotaWeek buildRotaWeek(const std::vector<EmployeeRecord>& employees,
                       const std::vector<DepartmentRecord>& departments,
                       const std::optional<std::string>& department) {
  RotaWeek week;
  std::unordered_map<std::string, std::size_t> found;
  for (const EmployeeRecord& e : employees) {
    if (department && !sameNoCase(fieldUtf8(e.department), *department)) continue;
    RotaDepartment& into =
        departmentOf(week, found, departmentKey(e.department), fieldUtf8(e.department));
    RotaRow& row = into.rows.emplace_back();
    row.name = fieldUtf8(e.name);
    row.employment = e.employment;
    row.plannedHours = plannedWeekHours(e);
    row.overForty = plansOvertime(e);
    for (int day = 0; day < 7; ++day) {
      const ShiftTime& s = e.schedule[day];
      row.shifts[day] = rotaShift(s);
      // An invalid shift's stored length counts too, so the day sum can include hours that have no
      // bar.
      into.scheduled[day] = addStored(into.scheduled[day], storedShiftLength(s));
      // A day off is not valid either, so without the test of present it would raise a warning.
      if (row.shifts[day].present && !row.shifts[day].valid)
        week.warnings.push_back(row.name + " (" + into.name + "), " + kDayNames[day] + " " +
                                clockText(s.startHour, s.startMinute) + "-" +
                                clockText(s.endHour, s.endMinute) + " " + shiftProblem(s) +
                                "; marked on the rota without a bar");
    }
  }
  // Waits until the last employee is in, and adds Sunday to Saturday in order because rounded sums
  // depend on it.
  for (RotaDepartment& d : week.departments)
    for (int day = 0; day < 7; ++day)
      d.scheduledWeek = addStored(d.scheduledWeek, d.scheduled[day]);

  // The plans: the first record of a department is its plan (the editor
  // finds that one); a record that no employee's department names gets a
  // department of its own.
  for (const DepartmentRecord& record : departments) {
    if (department && !sameNoCase(fieldUtf8(record.name), *department)) continue;
    RotaDepartment& into =
        departmentOf(week, found, departmentKey(record.name), fieldUtf8(record.name));
    if (!into.planKnown) setPlan(into, record);
  }
  return week;
}

std::string rotaWeekText(const CalendarDate& sunday) {
  const CalendarDate saturday = minutesAfter(sunday, 6L * kDayMinutes).date;
  const bool newYear = saturday.year != sunday.year;
  return std::string("Sunday ") + dateText(sunday, newYear) + " " + kEnDash + " Saturday " +
         dateText(saturday, true);
}

// The day's name comes from day, 0 to 6, and the date from counting on 1440 minutes a day: day 2
// after Sunday 20 Dec is 2880 minutes on, "Tue 22 Dec". The two agree only when sunday is a
// Sunday.
std::string rotaDayText(const CalendarDate& sunday, int day) {
  static constexpr const char* kShortDays[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  return std::string(kShortDays[day]) + " " +
         dateText(minutesAfter(sunday, day * static_cast<long>(kDayMinutes)).date, false);
}
