#include "text/two_decimals.h"

#include <bit>
#include <cstdint>
#include <cstdio>

namespace {

// Below 2^50 a value's hundredths fit in 64 bits, and its exponent (of a
// mantissa below 2^53) is negative.
constexpr int kLargestExponent = 50;

// The hundredths of the magnitude mantissa / 2^shift, rounded to the
// nearest and a tie to even (mantissa below 2^53, shift above 0).
std::uint64_t hundredths(std::uint64_t mantissa, int shift) {
  const std::uint64_t scaled = mantissa * 100;  // below 2^60
  if (shift >= 62) return 0;                    // scaled is below half of 2^shift
  const std::uint64_t whole = scaled >> shift;
  const std::uint64_t rest = scaled & ((std::uint64_t{1} << shift) - 1);
  const std::uint64_t half = std::uint64_t{1} << (shift - 1);
  if (rest > half || (rest == half && (whole & 1) != 0)) return whole + 1;
  return whole;
}

}  // namespace

std::size_t formatTwoDecimals(double value, char (&out)[kTwoDecimalsRoom]) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
  const bool negative = (bits >> 63) != 0;
  const int biased = static_cast<int>((bits >> 52) & 0x7ff);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  // A subnormal has the exponent of the smallest normal and no hidden bit.
  const std::uint64_t mantissa = biased == 0 ? fraction : fraction | (std::uint64_t{1} << 52);
  const int exponent = (biased == 0 ? 1 : biased) - 1075;
  if (biased == 0x7ff || exponent + 53 > kLargestExponent) {
    const int length = std::snprintf(out, sizeof out, "%.2f", value);
    return length < 0 ? 0 : static_cast<std::size_t>(length);
  }
  std::uint64_t cents = hundredths(mantissa, -exponent);
  // Digits from the right: two decimals, the point, at least one whole digit.
  char digits[24];
  std::size_t at = sizeof digits;
  for (int i = 0; i < 2; ++i) {
    digits[--at] = static_cast<char>('0' + cents % 10);
    cents /= 10;
  }
  digits[--at] = '.';
  do {
    digits[--at] = static_cast<char>('0' + cents % 10);
    cents /= 10;
  } while (cents != 0);
  std::size_t length = 0;
  if (negative) out[length++] = '-';
  for (; at < sizeof digits; ++at) out[length++] = digits[at];
  out[length] = 0;
  return length;
}
