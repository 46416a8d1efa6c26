#include "text/two_decimals.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

namespace {

std::string formatted(double value) {
  char out[kTwoDecimalsRoom];
  const std::size_t length = formatTwoDecimals(value, out);
  EXPECT_EQ(out[length], '\0');
  return std::string(out, length);
}

std::string printed(double value) {
  char out[kTwoDecimalsRoom];
  std::snprintf(out, sizeof out, "%.2f", value);
  return out;
}

// Counts the values whose text differs from printf's, printing the first.
struct Mismatches {
  int count = 0;
  void check(double value) {
    if (formatted(value) == printed(value)) return;
    if (count++ == 0)
      ADD_FAILURE() << std::hexfloat << value << ": " << formatted(value) << " against printf's "
                    << printed(value);
  }
};

TEST(TwoDecimals, TiesSignsAndTheEdgesOfTheIntegerPath) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.0, "0.00"},
      {-0.0, "-0.00"},
      {-0.001, "-0.00"},  // a negative value rounded to zero keeps its minus
      {0.125, "0.12"},    // exact ties go to the even hundredth
      {0.375, "0.38"},
      {-2.5e-3, "-0.00"},
      {1.005, "1.00"},  // the double lies below 1.005
      {2.675, "2.67"},
      {0.995, "0.99"},
      {9.995, "9.99"},
      {99.995, "100.00"},  // the double lies above 99.995: a carry into a new digit
      {127.5, "127.50"},
      {-16.0, "-16.00"},
      {32767.0, "32767.00"},
      {static_cast<double>(3.14159f), "3.14"},
      {std::ldexp(1.0, 50) - 0.25, "1125899906842623.75"},  // the last value of the integer path
      {std::ldexp(1.0, 50), "1125899906842624.00"},         // the first left to printf
      {std::numeric_limits<double>::denorm_min(), "0.00"},
      {-std::numeric_limits<double>::denorm_min(), "-0.00"},
      {inf, "inf"},
      {-inf, "-inf"},
      {std::numeric_limits<double>::quiet_NaN(), "nan"},
      {-std::numeric_limits<double>::quiet_NaN(), "-nan"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatted(c.value), c.text) << std::hexfloat << c.value;
  EXPECT_EQ(formatted(std::numeric_limits<double>::max()),
            printed(std::numeric_limits<double>::max()));
}

// The figures on screen are floats: a stride through every float bit
// pattern, both signs, every exponent, subnormals, infinities and NaNs.
TEST(TwoDecimals, FloatsGivePrintfsText) {
  Mismatches m;
  constexpr std::uint64_t kStride = 4093;  // a prime: every low bit pattern is reached
  for (std::uint64_t bits = 0; bits <= 0xffffffffu; bits += kStride)
    m.check(static_cast<double>(std::bit_cast<float>(static_cast<std::uint32_t>(bits))));
  // Every float in runs from values that are worth money and hours.
  for (float start : {0.005f, 0.5f, 1.0f, 99.5f, 8191.0f, 32767.0f}) {
    const std::uint32_t first = std::bit_cast<std::uint32_t>(start);
    for (std::uint32_t bits = first; bits < first + (1u << 16); ++bits) {
      const double v = std::bit_cast<float>(bits);
      m.check(v);
      m.check(-v);
    }
  }
  EXPECT_EQ(m.count, 0);
}

// Doubles near the halves of a hundredth, where the rounding is decided by
// the last bits, and random doubles across the integer path's exponents.
TEST(TwoDecimals, DoublesGivePrintfsText) {
  Mismatches m;
  for (std::int64_t k = 0; k < 200000; ++k) {
    const double tie = (static_cast<double>(k) + 0.5) / 100.0;
    for (double v : {tie, std::nextafter(tie, 0.0), std::nextafter(tie, 1e300),
                     static_cast<double>(static_cast<float>(tie))}) {
      m.check(v);
      m.check(-v);
    }
  }
  std::mt19937_64 random(20261226);
  std::uniform_int_distribution<int> exponent(-80, 55);
  std::uniform_real_distribution<double> mantissa(1.0, 2.0);
  for (int i = 0; i < 200000; ++i) {
    const double v = std::ldexp(mantissa(random), exponent(random));
    m.check(i % 2 ? v : -v);
  }
  EXPECT_EQ(m.count, 0);
}

}  // namespace
