// The conversion of a typed number, by the rules of the formatted-input
// conversion "%f": leading blanks are skipped, then an optional sign, digits
// with an optional decimal point (at least one digit) and an optional
// exponent form the number; whatever follows is ignored. "inf", "nan",
// hexadecimal forms and values that do not fit a finite 32-bit float are not
// numbers. Every field that takes a number uses this one conversion.
#pragma once

// True and *value set when a number was converted from text; false and
// *value untouched otherwise.
bool convertNumber(const char* text, float* value);
