// What a stored shift is: all zeros mean no shift.
#pragma once

#include "store/records.h"

inline bool hasShift(const ShiftTime& s) {
  return s.startHour != 0 || s.startMinute != 0 || s.endHour != 0 || s.endMinute != 0;
}
