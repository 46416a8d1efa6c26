/*
 * Tests a date option for form, then year range, then weekday; the first test that fails words the
 * problem, and sunday is written only once all three pass, so a refusal leaves the caller's value
 * alone.
 */
#include "tool/week_starting.h"

#include <cstdio>

#include "tool/record_text.h"

bool parseWeekStarting(const std::string& text, CalendarDate& sunday, std::string& problem) {
  const std::string option = "--week-starting " + text;
  CalendarDate date;
  if (!parseIsoDate(text, date)) {
    problem = option + " is not a date of the form YYYY-MM-DD";
    return false;
  }
  if (date.year < kFirstWeekYear || date.year > kLastWeekYear) {
    problem = option + " is outside the years " + std::to_string(kFirstWeekYear) + " to " +
              std::to_string(kLastWeekYear);
    return false;
  }
  const int weekday = weekdayOf(date);
  // Zero is Sunday, so 2024-01-08, a Monday, is refused with its day named.
  if (weekday != 0) {
    problem = option + " is a " + kDayNames[weekday] + "; the week starts on a Sunday";
    return false;
  }
  sunday = date;
  return true;
}

std::string isoDateText(const CalendarDate& date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}
