// Calendar time and the date and time texts of the program: the local date
// as MM/DD/YY and the local time as HH:MM:SS (24-hour clock), two digits
// each. Tests may fix the clock.
#pragma once

#include <ctime>
#include <string>

std::time_t currentTime();
// "MM/DD/YY" of the local date at t.
std::string dateText(std::time_t t);
// "HH:MM:SS" of the local time at t.
std::string timeText(std::time_t t);
// The local hour (0..23) at t.
int localHour(std::time_t t);

// Makes currentTime() return t until cleared with useSystemClock().
void fixClockForTesting(std::time_t t);
void useSystemClock();
