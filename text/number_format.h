// Numbers on screen and in reports keep the sign printf gives them, except
// the rounding residue of 32-bit sums: a shift with equal start and end
// minutes, or hours booked and taken back, can leave a tiny negative value
// that would print as "-0.0" or "-0.00". Such a residue prints as zero; a
// real negative value keeps its minus (a shift 09:01-09:00 is -00.0).
#pragma once

// value, or exactly 0.0 when its magnitude is below 0.001 hours.
double printableHours(double value);
// value, or exactly 0.0 when its magnitude is below half a cent.
double printableMoney(double value);
