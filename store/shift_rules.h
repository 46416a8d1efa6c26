// What a stored shift is: all zeros mean no shift; the schedule editor
// takes hours 00 to 29 (an end past 24:00 lies on the next day) and
// minutes 00 to 59, so other values were not written by the program.
#pragma once

#include "store/records.h"

inline constexpr int kLastShiftHour = 29;
inline constexpr int kLastShiftMinute = 59;

inline bool hasShift(const ShiftTime& s) {
  return s.startHour != 0 || s.startMinute != 0 || s.endHour != 0 || s.endMinute != 0;
}

inline bool isClockValue(int hour, int minute) {
  return hour >= 0 && hour <= kLastShiftHour && minute >= 0 && minute <= kLastShiftMinute;
}

inline bool hasClockTimes(const ShiftTime& s) {
  return isClockValue(s.startHour, s.startMinute) && isClockValue(s.endHour, s.endMinute);
}

// Minutes from the start of the shift's day.
inline int startMinutes(const ShiftTime& s) { return s.startHour * 60 + s.startMinute; }
inline int endMinutes(const ShiftTime& s) { return s.endHour * 60 + s.endMinute; }

// Why a stored shift cannot be a shift on a calendar or a rota, or "" when
// it can: times the editor cannot enter, or an end that is not after the
// start.
inline const char* shiftProblem(const ShiftTime& s) {
  if (!hasClockTimes(s)) return "has times the schedule editor cannot enter";
  if (endMinutes(s) < startMinutes(s)) return "ends before it starts";
  if (endMinutes(s) == startMinutes(s)) return "has no length";
  return "";
}
