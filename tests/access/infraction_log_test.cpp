/*
 * Checks what logInfraction does to the file "!!": the line it appends, the mode it leaves and its
 * silence on the screen. Tests that compare a line fix the clock first, so the time in it is
 * known. The later tests put a directory, a link or a FIFO in the log's place and look at what is
 * left there afterwards.
 */
#include "access/infraction_log.h"

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "base/clock.h"
#include "tests/support/fixtures.h"
#include "tests/support/local_time.h"

namespace {

class InfractionLogTest : public ConsoleTest {
 protected:
  // Without this a time fixed by one test would still hold in the next. The base class's TearDown
  // has to be called by hand because this override replaces it.
  void TearDown() override {
    useSystemClock();
    ConsoleTest::TearDown();
  }
};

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
  // January 2 must come out as 01/02/92, which pins the month before the day.
  fixClockForTesting(localTime(1992, 1, 2, 10, 0, 0));
  logInfraction(kInfractionLockedRecords);
  EXPECT_EQ(readFileBytes("!!"),
            "Security Infraction 1 at 08:00:00 on 01/01/92.\n"
            "Security Infraction 3 at 10:00:00 on 01/02/92.\n");
  EXPECT_EQ(fileMode("!!"), 0600);
}

TEST_F(InfractionLogTest, LogThatCannotBeOpenedIsSilent) {
  // A directory cannot be opened for writing even by root, so the failure does not depend on who
  // runs the test.
  std::filesystem::create_directory("!!");
  logInfraction(kInfractionWrongOldPassword);
  EXPECT_TRUE(std::filesystem::is_directory("!!"));
  EXPECT_TRUE(std::filesystem::is_empty("!!"));
  EXPECT_EQ(console.output(), "");
  // The directory keeps its permissions: only files are marked.
  EXPECT_EQ(fileMode("!!") & 0700, 0700);
}

// A link named "!!" would let whoever made it have the line appended to a
// file of theirs choosing, or created where the link points.
TEST_F(InfractionLogTest, ALinkInPlaceOfTheLogIsReplacedAndItsTargetNeverTouched) {
  const struct {
    const char* name;
    bool targetExists;
  } cases[] = {{"a link to a file", true}, {"a dangling link", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // remove takes away a link itself, not what it points to. The first case leaves both names
    // behind, and create_symlink fails on a name that exists.
    std::filesystem::remove("!!");
    std::filesystem::remove("target");
    if (c.targetExists) {
      writeFileBytes("target", "the target's own text\n");
      std::filesystem::permissions("target", std::filesystem::perms(0644));
    }
    std::filesystem::create_symlink("target", "!!");
    fixClockForTesting(localTime(1992, 2, 3, 9, 5, 7));
    logInfraction(kInfractionWrongFirstPassword);

    struct stat info;
    // lstat describes the name itself; stat would follow a surviving link and report a regular
    // file.
    ASSERT_EQ(lstat("!!", &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0600);
    EXPECT_EQ(readFileBytes("!!"), "Security Infraction 2 at 09:05:07 on 02/03/92.\n");
    if (c.targetExists) {
      EXPECT_EQ(readFileBytes("target"), "the target's own text\n");
      EXPECT_EQ(fileMode("target"), 0644);
    } else {
      // symlink_status does not follow links, so anything at all under the name "target" would
      // fail this.
      EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status("target")));
    }
  }
}

// Appending to a FIFO without a reader would wait for one.
TEST_F(InfractionLogTest, AFifoInPlaceOfTheLogIsNeitherWaitedOnNorMarked) {
  ASSERT_EQ(mkfifo("!!", 0600), 0);
  // 0644 differs from the 0600 a log gets, so a change of mode would show below.
  ASSERT_EQ(chmod("!!", 0644), 0);
  logInfraction(kInfractionWrongOldPassword);
  struct stat info;
  ASSERT_EQ(lstat("!!", &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
  EXPECT_EQ(info.st_mode & 0777, 0644);
  EXPECT_EQ(console.output(), "");
}

}  // namespace
