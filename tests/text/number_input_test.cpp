/*
 * Checks convertNumber's result and stored value for decimal text with leading blanks and trailing
 * characters, for range limits and for hexadecimal forms.
 */
#include <gtest/gtest.h>

#include "text/number_input.h"

// An exponent without digits is dropped, so "1e+" gives 1. Too small a number succeeds as 0
// (1e-50), but one beyond the largest float, about 3.4028235e38, fails (3.41e38).
TEST(ConvertNumber, FollowsTheFormattedInputRules) {
  struct Case {
    const char* text;
    bool converted;
    float value;
  } cases[] = {
      {"12", true, 12},
      {"7.25x", true, 7.25f},
      {"1e2", true, 100},
      {"-.5", true, -0.5f},
      {"  8.5h", true, 8.5f},
      {"\t+3", true, 3},
      {"1e", true, 1},
      {"1e+", true, 1},
      {"2.5E-1z", true, 0.25f},
      {"0", true, 0},
      {"-0", true, 0},
      {"5.", true, 5},
      {"1e-50", true, 0},
      {"3.4e38", true, 3.4e38f},
      {"3.4028235e38", true, 3.4028235e38f},
      {"3.41e38", false, 0},
      {"", false, 0},
      {"   ", false, 0},
      {"abc", false, 0},
      {".", false, 0},
      {"-", false, 0},
      {"+.", false, 0},
      {"inf", false, 0},
      {"-infinity", false, 0},
      {"nan", false, 0},
      {"1e39", false, 0},
      {"-1e39", false, 0},
      {"$12", false, 0},
      {"e5", false, 0},
  };
  for (const Case& c : cases) {
    // No row expects -123, so finding it afterwards shows that a failed conversion left value
    // untouched.
    float value = -123;
    EXPECT_EQ(convertNumber(c.text, &value), c.converted) << '"' << c.text << '"';
    EXPECT_EQ(value, c.converted ? c.value : -123) << '"' << c.text << '"';
  }
}

// "0x1A" must fail as a whole, not convert as the 0 before the x.
TEST(ConvertNumber, HexadecimalFormsAreNotNumbers) {
  float value = -1;
  for (const char* text : {"0x1A", "-0X.8", " 0x0"})
    EXPECT_FALSE(convertNumber(text, &value)) << text;
  EXPECT_TRUE(convertNumber("0xyz", &value));  // a zero followed by letters
  EXPECT_EQ(value, 0);
}
