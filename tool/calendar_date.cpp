/*
 * Converts between the plain date structs and std::chrono, which supplies the calendar rules:
 * whether a day exists, its weekday, and how days roll over months and years. Text is checked for
 * shape first, then for digits, then as a date.
 */
#include "tool/calendar_date.h"

#include <cctype>
#include <chrono>

namespace {

using namespace std::chrono;

year_month_day toChrono(const CalendarDate& date) {
  return year_month_day{year{date.year}, month{static_cast<unsigned>(date.month)},
                        day{static_cast<unsigned>(date.day)}};
}

// The range must lie inside text; parseIsoDate's length check ensures that.
bool digitsAt(const std::string& text, std::size_t from, std::size_t count, int& value) {
  value = 0;
  for (std::size_t i = from; i < from + count; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    value = value * 10 + (text[i] - '0');
  }
  return true;
}

}  // namespace

bool parseIsoDate(const std::string& text, CalendarDate& date) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  CalendarDate parsed;
  if (!digitsAt(text, 0, 4, parsed.year) || !digitsAt(text, 5, 2, parsed.month) ||
      !digitsAt(text, 8, 2, parsed.day))
    return false;
  if (!toChrono(parsed).ok()) return false;
  // Assigned only now, so a refused text leaves the caller's date as it was.
  date = parsed;
  return true;
}

int weekdayOf(const CalendarDate& date) {
  return static_cast<int>(weekday{sys_days{toChrono(date)}}.c_encoding());
}

CalendarTime minutesAfter(const CalendarDate& date, long count) {
  const sys_time<minutes> at = sys_days{toChrono(date)} + minutes{count};
  // Rounding down, not toward zero, keeps the hour in 0 to 23: 1500 gives 01:00 the next day, -1
  // gives 23:59 the day before.
  const sys_days day = floor<days>(at);
  const year_month_day ymd{day};
  const long inDay = (at - day).count();
  CalendarTime time;
  time.date = CalendarDate{static_cast<int>(ymd.year()), static_cast<int>(unsigned(ymd.month())),
                           static_cast<int>(unsigned(ymd.day()))};
  time.hour = static_cast<int>(inDay / 60);
  time.minute = static_cast<int>(inDay % 60);
  return time;
}
