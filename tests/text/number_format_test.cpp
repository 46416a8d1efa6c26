/*
 * Passes values through printableHours or printableMoney, prints the results with printf formats
 * and compares the text: a tiny negative residue loses its minus, a real negative keeps it.
 */
#include "text/number_format.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

struct SignCase {
  double (*printable)(double);
  double value;
  const char* format;
  const char* shown;
};

// The cut-off is on the value, not on the printed digits: -0.004 hours is beyond 0.001 and stays
// "-0.00", while -0.0049 in money becomes "0.00". The width in "%05.1f" counts the minus, hence
// "-00.0".
TEST(NumberFormat, OnlyTheResidueOfSumsLosesItsSign) {
  const SignCase cases[] = {
      // Hours: below 0.001 a residue, from there on a real value.
      {printableHours, -2.9e-16, "%04.1f", "00.0"},
      {printableHours, -0.0, "%04.1f", "00.0"},
      {printableHours, -0.00099, "%.3f", "0.000"},
      {printableHours, -0.001, "%.3f", "-0.001"},
      {printableHours, -0.004, "%.2f", "-0.00"},
      {printableHours, -1.0 / 60, "%05.1f", "-00.0"},  // a shift 09:01-09:00
      {printableHours, -0.04, "%05.1f", "-00.0"},
      {printableHours, -0.05, "%.1f", "-0.1"},
      {printableHours, -16, "%04.1f", "-16.0"},
      {printableHours, 8.5, "%04.1f", "08.5"},
      // Money: below half a cent a residue.
      {printableMoney, -1.5e-6, "%.2f", "0.00"},
      {printableMoney, -0.0, "%.2f", "0.00"},
      {printableMoney, -0.0049, "%.2f", "0.00"},
      {printableMoney, 0.004, "%.2f", "0.00"},
      {printableMoney, -0.006, "%.2f", "-0.01"},
      {printableMoney, -0.17, "%.2f", "-0.17"},
      {printableMoney, 127.5, "%.2f", "127.50"},
  };
  for (const SignCase& c : cases) {
    char text[32];
    std::snprintf(text, sizeof text, c.format, c.printable(c.value));
    // The function pointer tells which of the two rules failed.
    EXPECT_STREQ(text, c.shown) << c.value << (c.printable == printableHours ? " hours" : " money");
  }
}

}  // namespace
