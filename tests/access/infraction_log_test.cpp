#include "access/infraction_log.h"

#include <filesystem>
#include <string>

#include "access/clock.h"
#include "tests/support/fixtures.h"

namespace {

// The local calendar time of a date and time.
std::time_t localTime(int year, int month, int day, int hour, int minute, int second) {
  std::tm parts{};
  parts.tm_year = year - 1900;
  parts.tm_mon = month - 1;
  parts.tm_mday = day;
  parts.tm_hour = hour;
  parts.tm_min = minute;
  parts.tm_sec = second;
  parts.tm_isdst = -1;
  return std::mktime(&parts);
}

class InfractionLogTest : public ConsoleTest {
 protected:
  void TearDown() override {
    useSystemClock();
    ConsoleTest::TearDown();
  }
};

TEST_F(InfractionLogTest, ClockTexts) {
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
  const std::time_t before = std::time(nullptr);
  const std::time_t now = currentTime();
  EXPECT_GE(now, before);
  EXPECT_LE(now, std::time(nullptr));
}

TEST_F(InfractionLogTest, AppendsOneLinePerRefusalOldestFirst) {
  fixClockForTesting(localTime(1992, 2, 3, 9, 5, 7));
  logInfraction(kInfractionWrongFirstPassword);
  fixClockForTesting(localTime(1992, 2, 3, 17, 45, 0));
  logInfraction(kInfractionNoSecondPassword);
  EXPECT_EQ(readFileBytes("!!"),
            "Security Infraction 2 at 09:05:07 on 02/03/92.\n"
            "Security Infraction 6 at 17:45:00 on 02/03/92.\n");
  EXPECT_EQ(fileMode("!!"), 0600);
  EXPECT_EQ(console.output(), "");
}

TEST_F(InfractionLogTest, ExistingLogIsAppendedToAndMadeOwnerOnly) {
  writeFileBytes("!!", "Security Infraction 1 at 08:00:00 on 01/01/92.\n");
  std::filesystem::permissions("!!", std::filesystem::perms(0644));
  fixClockForTesting(localTime(1992, 1, 2, 10, 0, 0));
  logInfraction(kInfractionLockedRecords);
  EXPECT_EQ(readFileBytes("!!"),
            "Security Infraction 1 at 08:00:00 on 01/01/92.\n"
            "Security Infraction 3 at 10:00:00 on 01/02/92.\n");
  EXPECT_EQ(fileMode("!!"), 0600);
}

TEST_F(InfractionLogTest, LogThatCannotBeOpenedIsSilent) {
  std::filesystem::create_directory("!!");
  logInfraction(kInfractionWrongOldPassword);
  EXPECT_TRUE(std::filesystem::is_directory("!!"));
  EXPECT_TRUE(std::filesystem::is_empty("!!"));
  EXPECT_EQ(console.output(), "");
  // The directory keeps its permissions: only files are marked.
  EXPECT_EQ(fileMode("!!") & 0700, 0700);
}

}  // namespace
