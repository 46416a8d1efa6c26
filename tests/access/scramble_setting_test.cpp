/*
 * Checks that requireValidScrambleSetting returns silently for a usable or unset PAYROTA_SCRAMBLE,
 * and otherwise explains itself on standard error and ends the program, which arrives here as a
 * ProgramEnded exception.
 */
#include "access/scramble_setting.h"

#include "tests/access/scramble_env.h"
#include "tests/support/fixtures.h"

namespace {

class ScrambleSettingTest : public ConsoleTest {};

TEST_F(ScrambleSettingTest, InvalidSettingEndsWithStatusOneAndSaysWhy) {
  for (const char* value : {"0", "300", "abc", ""}) {
    SCOPED_TRACE(value);
    ScrambleSetting setting(value);
    testing::internal::CaptureStderr();
    // Stays -1 if nothing is thrown, so a plain return fails the check for 1.
    int status = -1;
    try {
      requireValidScrambleSetting();
    } catch (const ProgramEnded& ended) {
      status = ended.status;
    }
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1);
    EXPECT_EQ(message,
              std::string("PAYROTA_SCRAMBLE must be a whole number from 1 to 255, not \"") + value +
                  "\".\n");
  }
  EXPECT_EQ(console.output(), "");
}

TEST_F(ScrambleSettingTest, ValidOrUnsetSettingGoesOn) {
  // The cast gives all elements one type; a bare nullptr would keep the list's type from being
  // deduced.
  for (const char* value : {static_cast<const char*>(nullptr), "1", "200", "255"}) {
    ScrambleSetting setting(value);
    testing::internal::CaptureStderr();
    requireValidScrambleSetting();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  }
}

}  // namespace
