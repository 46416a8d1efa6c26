// Calendar times for tests that fix the clock: a local date and time as
// std::mktime reads it, daylight saving time as the time zone has it then.
#pragma once

#include <ctime>

std::time_t localTime(int year, int month, int day, int hour, int minute, int second);
