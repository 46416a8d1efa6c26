/*
 * Checks the date, time and hour texts at fixed local moments, then pins the clock to one of them
 * and releases it. The teardown releases it again, even when a check has failed.
 */
#include "base/clock.h"

#include <gtest/gtest.h>

#include <ctime>

#include "tests/support/local_time.h"

namespace {

class ClockTest : public ::testing::Test {
 protected:
  void TearDown() override { useSystemClock(); }
};

TEST_F(ClockTest, ClockTexts) {
  const std::time_t morning = localTime(1992, 2, 3, 9, 5, 7);
  EXPECT_EQ(dateText(morning), "02/03/92");
  EXPECT_EQ(timeText(morning), "09:05:07");
  EXPECT_EQ(localHour(morning), 9);
  const std::time_t night = localTime(2031, 12, 31, 23, 59, 59);
  EXPECT_EQ(dateText(night), "12/31/31");
  EXPECT_EQ(timeText(night), "23:59:59");
  EXPECT_EQ(localHour(night), 23);
  EXPECT_EQ(dateText(localTime(2000, 1, 1, 0, 0, 0)), "01/01/00");

  fixClockForTesting(morning);
  EXPECT_EQ(currentTime(), morning);
  useSystemClock();
  // The system clock moves on between calls, so the reading is bracketed by one before and one
  // after.
  const std::time_t before = std::time(nullptr);
  const std::time_t now = currentTime();
  EXPECT_GE(now, before);
  EXPECT_LE(now, std::time(nullptr));
}

}  // namespace
