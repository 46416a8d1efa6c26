// The length of one shift in hours: endHour + endMinute / 60 - startHour -
// startMinute / 60, formed in this order in double precision. There is no
// wrap past midnight: a shift that ends before it starts is negative, one
// of all zeros is 0. Callers store it as a 32-bit float where they keep it.
#pragma once

#include "store/records.h"

double shiftLength(const ShiftTime& shift);
