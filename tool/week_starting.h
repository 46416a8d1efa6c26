// The --week-starting option of the calendar and the exports: a date of
// the form YYYY-MM-DD in the years 1900 to 2999 that is a Sunday, the first
// day of the store's week.
#pragma once

#include <string>

#include "tool/calendar_date.h"

inline constexpr int kFirstWeekYear = 1900;
inline constexpr int kLastWeekYear = 2999;

// True with sunday set when text is such a date; else problem holds the
// one-line usage error, "--week-starting <text> ...".
bool parseWeekStarting(const std::string& text, CalendarDate& sunday, std::string& problem);

// "YYYY-MM-DD" of the date.
std::string isoDateText(const CalendarDate& date);
