#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>

#include <filesystem>
#include <string>

#include "console/banner.h"
#include "console/keys.h"
#include "shell/program.h"
#include "store/records.h"
#include "tests/shell/shell_helpers.h"

namespace {

class ProgramTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    resetScreen();
    console.clearOutput();
    setenv("PAYROTA_SCRAMBLE", "77", 1);
    writeFileBytes("!", std::string("\x4d\x00", 2));  // the empty password
  }
  void TearDown() override {
    unsetenv("PAYROTA_SCRAMBLE");
    ShellTest::TearDown();
  }

  // Runs the whole program on the queued keys; its exit status.
  int run() {
    try {
      runPayrota();
    } catch (const ProgramEnded& ended) {
      return ended.status;
    }
  }
};

}  // namespace

TEST_F(ProgramTest, StartsSavesOnEscAndEndsWithAClearScreen) {
  writeFileBytes("employee.dat", std::string(kEmployeeRecordSize, 'e'));
  console.addKeys({key::kEnter, 'x', key::kEscape});
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(console.output().rfind(std::string(kBannerLine) + "\n\nEnter Password.\n", 0), 0u);
  EXPECT_FALSE(console.lastScreenShowing("Main Menu").empty());
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(row(r), "");
  EXPECT_TRUE(cursorVisible());
  std::string saved = readFileBytes("employee.dat");
  EXPECT_EQ(saved, std::string(8, '\0') + std::string(kEmployeeRecordSize - 8, 'e'));
}

TEST_F(ProgramTest, AFailedSaveOnEscReturnsToTheMainMenu) {
  writeFileBytes("employee.dat", std::string(kEmployeeRecordSize, 'e'));
  console.addKeys({key::kEnter, 'x', key::kEscape, 'k'});
  // Reading works, but no file of a record's size can be written.
  struct rlimit saved, limited;
  getrlimit(RLIMIT_FSIZE, &saved);
  limited = saved;
  limited.rlim_cur = 100;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  EXPECT_THROW(run(), ScriptExhausted);
  setrlimit(RLIMIT_FSIZE, &saved);
  EXPECT_EQ(readFileBytes("employee.dat"), std::string(kEmployeeRecordSize, 'e'));
  EXPECT_EQ(console.screensAtWaits()[3][22],
            framed(15, "Unable to save the records. Press any key..."));
  EXPECT_NE(console.screensAtWaits()[4][6].find("Main Menu"), std::string::npos);
}

TEST_F(ProgramTest, AWrongPasswordEndsBeforeTheStartScreen) {
  console.addKeys({'x', key::kEnter});
  EXPECT_EQ(run(), 2);
  EXPECT_FALSE(console.fullScreen());
}

namespace {

// Holds the lock that a run of the main program in directory takes, as a
// second run sees it.
struct ForeignStoreLock {
  explicit ForeignStoreLock(const std::string& directory)
      : fd(open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    EXPECT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0);
  }
  ~ForeignStoreLock() { close(fd); }
  int fd;
};

}  // namespace

TEST_F(ProgramTest, AStoreInUseIsRefusedAfterTheBannerWritingNothing) {
  ForeignStoreLock otherRun(".");
  EXPECT_EQ(run(), 1);
  EXPECT_EQ(console.output(),
            std::string(kBannerLine) + "\n\nPayrota is already running in this directory.\n");
  EXPECT_EQ(console.keyWaits(), 0);
  EXPECT_FALSE(console.fullScreen());
  EXPECT_TRUE(cursorVisible());
  EXPECT_FALSE(std::filesystem::exists("!!")) << "no refusal is logged";
}

TEST_F(ProgramTest, ALockOnAnotherDirectoryDoesNotStopTheRun) {
  ScratchDirectory elsewhere;
  ForeignStoreLock otherRun(elsewhere.path());
  console.addKeys({key::kEnter, 'x', key::kEscape});
  EXPECT_EQ(run(), 0);
}

TEST_F(ProgramTest, TheRunHoldsItsStoreUntilItEnds) {
  console.addKeys({key::kEnter, 'x', key::kEscape});
  bool lockedAtTheMenu = false;
  console.onKeyWait = [&] {
    if (console.keysLeft() != 1) return;  // at the main menu
    const int fd = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    lockedAtTheMenu = flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    close(fd);
  };
  EXPECT_EQ(run(), 0);
  EXPECT_TRUE(lockedAtTheMenu);
}
