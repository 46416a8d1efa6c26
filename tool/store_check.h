// Looking a store over. Damage is what the program could not have written
// or what the reports rely on and is broken; each finding is one line
// naming the file and, where there is one, the record (counted from 1):
//   - a file whose size is not a whole number of records;
//   - more than 32,767 records in a file;
//   - a text field without its terminating zero;
//   - a number (hours, rate, pay roll) that is not finite, and wages
//     (employeeWages, as the weekly report computes them) that are not;
//   - an employment byte other than F, P or 0 (not yet set);
//   - a shift time the schedule editor cannot enter (hours 00 to 29,
//     minutes 00 to 59);
//   - an employee out of department and name order (by compareNoCase);
//   - a pay roll number (not empty) that an earlier record has too;
//   - a department record whose name (by compareNoCase) an earlier one has.
// Notes are states the program itself leaves, told but no damage: a
// department whose planned hours of some day are not what its employees'
// shifts add up to by more than float rounding explains (as after a
// scheduled employee was deleted), one line per department.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "store/store_reader.h"

struct CheckFindings {
  std::vector<std::string> damage;
  std::vector<std::string> notes;
};

// departments may be a file that was not found (no department list).
CheckFindings checkStore(const StoreFile& employees, const StoreFile& departments);

// How far a department's planned hours of a day may lie from the sum of
// its employees' shifts before they count as different. The sum is taken
// in double precision, so its own rounding is negligible; the plan is a
// running float32 total. Each step of that total rounds its result r by at
// most half an ulp, |r| * 2^-24, and while it is made from `shifts`
// non-zero shifts (adding 0 is exact) no partial total exceeds `magnitude`,
// the larger of the plan and the sum of the shifts' absolute lengths: one
// addition per shift rounds it by at most shifts * magnitude * 2^-24 in
// all, whatever the order the shifts were entered in. That bound grows
// with the sum and with the number of shifts; in a department of a few
// dozen it stays below the floor of half a minute (shifts are whole
// minutes, so a real difference is at least one), which also covers the
// editor's taking away and putting back of shifts as they change.
double plannedHoursTolerance(std::size_t shifts, double magnitude);

inline constexpr double kPlannedHoursTolerance = 1.0 / 120;
