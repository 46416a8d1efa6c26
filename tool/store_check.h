// Looking a store over for damage: what the program could not have written
// and what the reports rely on. Each finding is one line naming the file
// and, where there is one, the record (counted from 1):
//   - a file whose size is not a whole number of records;
//   - more than 32,767 records in a file;
//   - a text field without its terminating zero;
//   - a number (hours, rate, pay roll) that is not finite;
//   - a shift time the schedule editor cannot enter (hours 00 to 29,
//     minutes 00 to 59);
//   - an employee out of department and name order (by compareNoCase);
//   - a department whose planned hours of a day differ from the sum of its
//     employees' shifts that day by more than float rounding can explain.
#pragma once

#include <string>
#include <vector>

#include "store/store_reader.h"

// departments may be a file that was not found (no department list).
std::vector<std::string> checkStore(const StoreFile& employees, const StoreFile& departments);

// Planned hours that differ by less than this are the rounding of the
// running totals; shifts are whole minutes, so a real difference is at
// least one minute.
inline constexpr double kPlannedHoursTolerance = 1.0 / 120;
