/*
 * Turns clock times into decimal hours: 8:30 to 17:00 gives 8.5.
 */
#include "store/shift_length.h"

double shiftLength(const ShiftTime& shift) {
  return shift.endHour + shift.endMinute / 60.0 - shift.startHour - shift.startMinute / 60.0;
}
