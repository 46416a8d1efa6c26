// The record fields as the tool writes them: text fields in UTF-8 (each
// code-page-437 byte through the console's table, up to the terminating
// zero or the end of the field), clock values as the reports print them,
// and the names of the days of a schedule.
#pragma once

#include <cstddef>
#include <string>

std::string fieldUtf8(const char* field, std::size_t size);

template <std::size_t N>
std::string fieldUtf8(const char (&field)[N]) {
  return fieldUtf8(field, N);
}

// Whether two UTF-8 texts are equal by compareNoCase: only the letters A
// to Z without regard to case, every other byte exactly.
bool sameNoCase(const std::string& a, const std::string& b);

// "HH:MM" with two digits each, as stored: 25:30 is half past one on the
// next day; out-of-range values print as they are.
std::string clockText(int hour, int minute);

// Sunday to Saturday, the order of a schedule.
inline constexpr const char* kDayNames[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                             "Thursday", "Friday", "Saturday"};
