// Numbers with two decimals, the text printf's "%.2f" gives them, without
// printf: the value's exact binary fraction is scaled to hundredths and
// rounded to the nearest, a tie to the even hundredth, in integers. The
// sign is the value's own ("-0.00" for -0.0 and for a negative value that
// rounds to zero). Values of 2^50 and more, infinities and NaN are left to
// snprintf, so every double gives printf's text.
#pragma once

#include <cstddef>

// The longest text: the digits of the largest double, a sign, the point
// and two decimals, with room for the terminating zero.
inline constexpr std::size_t kTwoDecimalsRoom = 320;

// Writes the text of value and a terminating zero into out; gives the
// length of the text.
std::size_t formatTwoDecimals(double value, char (&out)[kTwoDecimalsRoom]);
