// Calendar dates of the proleptic Gregorian calendar: the YYYY-MM-DD form
// of the command line, the weekday, and counting days forward.
#pragma once

#include <string>

struct CalendarDate {
  int year = 1970;
  int month = 1;
  int day = 1;
};

// True for exactly four digits, a hyphen, two digits, a hyphen, two digits
// naming a day that exists (2024-02-29 does, 2026-02-29 does not).
bool parseIsoDate(const std::string& text, CalendarDate& date);

// 0 for Sunday to 6 for Saturday.
int weekdayOf(const CalendarDate& date);

// The date and time `minutes` after midnight at the start of date.
struct CalendarTime {
  CalendarDate date;
  int hour = 0;
  int minute = 0;
};
CalendarTime minutesAfter(const CalendarDate& date, long minutes);
