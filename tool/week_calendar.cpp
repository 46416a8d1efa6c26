#include "tool/week_calendar.h"

#include <libical/ical.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "payrota_version.h"
#include "store/compare_no_case.h"
#include "store/shift_rules.h"
#include "tool/record_text.h"

namespace {

bool sameText(const std::string& a, const std::string& b) {
  return compareNoCase(a.c_str(), b.c_str(), std::max(a.size(), b.size()) + 1) == 0;
}

bool selected(const EmployeeRecord& e, const CalendarFilter& filter) {
  if (filter.department && !sameText(fieldUtf8(e.department), *filter.department)) return false;
  if (filter.payrollNumber && fieldUtf8(e.payrollNumber) != *filter.payrollNumber) return false;
  return true;
}

// What a filter that matched nobody asked for.
std::string noMatch(const CalendarFilter& filter) {
  std::string text = "no employee";
  if (filter.payrollNumber) text += " with pay roll number \"" + *filter.payrollNumber + "\"";
  if (filter.department) text += " in department \"" + *filter.department + "\"";
  return text;
}

icaltimetype floatingTime(const CalendarTime& at) {
  icaltimetype t = icaltime_null_time();
  t.year = at.date.year;
  t.month = at.date.month;
  t.day = at.date.day;
  t.hour = at.hour;
  t.minute = at.minute;
  t.is_date = 0;
  return t;
}

std::string compactDate(const CalendarDate& date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d%02d%02d", date.year, date.month, date.day);
  return text;
}

// "Ann Baker (pay roll 1001), Monday 22:00-06:00"
std::string shiftName(const EmployeeRecord& e, int day) {
  const ShiftTime& s = e.schedule[day];
  return fieldUtf8(e.name) + " (pay roll " + fieldUtf8(e.payrollNumber) + "), " + kDayNames[day] +
         " " + clockText(s.startHour, s.startMinute) + "-" + clockText(s.endHour, s.endMinute);
}

// Why the shift cannot be an event, or "" when it can.
const char* unusable(const ShiftTime& s) {
  if (!hasClockTimes(s)) return "has times the schedule editor cannot enter";
  if (endMinutes(s) < startMinutes(s)) return "ends before it starts";
  if (endMinutes(s) == startMinutes(s)) return "has no length";
  return "";
}

icalcomponent* shiftEvent(const EmployeeRecord& e, int day, const CalendarDate& date,
                          const std::string& uid, const icaltimetype& stamp) {
  const ShiftTime& s = e.schedule[day];
  icalcomponent* event = icalcomponent_new(ICAL_VEVENT_COMPONENT);
  icalcomponent_add_property(event, icalproperty_new_uid(uid.c_str()));
  icalcomponent_add_property(event, icalproperty_new_dtstamp(stamp));
  const std::string summary = fieldUtf8(e.department) + ": " + fieldUtf8(e.name);
  icalcomponent_add_property(event, icalproperty_new_summary(summary.c_str()));
  icalcomponent_add_property(
      event, icalproperty_new_dtstart(floatingTime(minutesAfter(date, startMinutes(s)))));
  icalcomponent_add_property(
      event, icalproperty_new_dtend(floatingTime(minutesAfter(date, endMinutes(s)))));
  return event;
}

}  // namespace

std::string weekCalendar(const std::vector<EmployeeRecord>& employees, const CalendarDate& sunday,
                         const CalendarFilter& filter, std::time_t stamp,
                         std::vector<std::string>& warnings) {
  icalcomponent* calendar = icalcomponent_new(ICAL_VCALENDAR_COMPONENT);
  icalcomponent_add_property(calendar, icalproperty_new_version("2.0"));
  const std::string productId = std::string("-//Payrota//payrota-tool ") + kPayrotaVersion + "//EN";
  icalcomponent_add_property(calendar, icalproperty_new_prodid(productId.c_str()));
  icalcomponent_add_property(calendar, icalproperty_new_calscale("GREGORIAN"));
  const icaltimetype stampTime =
      icaltime_from_timet_with_zone(stamp, 0, icaltimezone_get_utc_timezone());

  bool anySelected = false;
  std::set<std::string> uids;
  for (const EmployeeRecord& e : employees) {
    if (!selected(e, filter)) continue;
    anySelected = true;
    for (int day = 0; day < 7; ++day) {
      const ShiftTime& s = e.schedule[day];
      if (!hasShift(s)) continue;
      const std::string why = unusable(s);
      if (!why.empty()) {
        warnings.push_back(shiftName(e, day) + " " + why + "; left out");
        continue;
      }
      const CalendarDate date = minutesAfter(sunday, day * 24L * 60).date;
      const std::string uid = fieldUtf8(e.payrollNumber) + "-" + compactDate(date) + "-" +
                              clockText(s.startHour, s.startMinute).erase(2, 1) + "@payrota";
      if (!uids.insert(uid).second)
        warnings.push_back(shiftName(e, day) + " has the UID " + uid +
                           " of another shift (a shared pay roll number); a calendar keeps one");
      icalcomponent_add_component(calendar, shiftEvent(e, day, date, uid, stampTime));
    }
  }
  if (!anySelected && (filter.department || filter.payrollNumber))
    warnings.push_back(noMatch(filter));

  char* text = icalcomponent_as_ical_string_r(calendar);
  std::string result = text ? text : "";
  std::free(text);
  icalcomponent_free(calendar);
  return result;
}
