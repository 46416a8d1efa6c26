/*
 * Fills in calendar parts and leaves the conversion to std::mktime.
 */
#include "tests/support/local_time.h"

std::time_t localTime(int year, int month, int day, int hour, int minute, int second) {
  std::tm parts{};
  parts.tm_year = year - 1900;
  parts.tm_mon = month - 1;
  parts.tm_mday = day;
  parts.tm_hour = hour;
  parts.tm_min = minute;
  parts.tm_sec = second;
  // A negative value makes mktime itself determine daylight saving.
  parts.tm_isdst = -1;
  return std::mktime(&parts);
}
