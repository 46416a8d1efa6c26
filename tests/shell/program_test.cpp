#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>

#include <filesystem>
#include <string>
#include <vector>

#include "base/fault_seam.h"
#include "console/keys.h"
#include "shell/program.h"
#include "store/records.h"
#include "store/text_field.h"
#include "tests/shell/shell_helpers.h"
#include "text/banner.h"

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
      errorLine = ended.errorLine;
      return ended.status;
    }
  }

  std::string errorLine;  // what the last run left for standard error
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

// Such a directory could be neither locked nor synced after a save. Even
// without "!", the refusal comes first: no prompt, no log.
TEST_F(ProgramTest, AStoreDirectoryThatCannotBeOpenedIsRefusedWritingNothing) {
  ASSERT_EQ(unlink("!"), 0);
  const struct {
    int error;
    const char* text;
  } cases[] = {{EACCES, "Permission denied"}, {ENOENT, "No such file or directory"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    console.clearOutput();
    failSystemCall(SystemCall::kOpenDirectory, c.error);
    testing::internal::CaptureStderr();
    const int status = run();
    const std::string errorOutput = testing::internal::GetCapturedStderr();
    clearSystemCallFaults();
    EXPECT_EQ(status, 1);
    EXPECT_EQ(errorOutput, "payrota: cannot lock the store directory " +
                               std::filesystem::current_path().string() + ": " + c.text + "\n");
    EXPECT_EQ(console.output(), std::string(kBannerLine) + "\n\n");
    EXPECT_EQ(console.keyWaits(), 0);
    EXPECT_TRUE(cursorVisible());
    EXPECT_EQ(directoryEntries(), std::vector<std::string>{});
  }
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

namespace {

// The main program ended by a signal after the records were loaded, from
// a store holding one employee, Ann of Deli, with link bytes that a save
// writes as zeros: a file with zero links was saved by this run.
class EndingSignalTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    EmployeeRecord ann;
    setField(ann.department, "Deli");
    setField(ann.name, "Ann");
    uint8_t bytes[kEmployeeRecordSize];
    encodeEmployee(ann, bytes);
    stored = std::string(reinterpret_cast<char*>(bytes), sizeof bytes);
    writeFileBytes("employee.dat", std::string(8, '\xff') + stored.substr(8));
  }

  // The keys of the login and of the start screen.
  void passTheStartScreen() { console.addKeys({key::kEnter, 'x'}); }

  static EmployeeRecord savedEmployee(std::size_t index) {
    const std::string file = readFileBytes("employee.dat");
    EmployeeRecord record;
    if (file.size() >= (index + 1) * kEmployeeRecordSize)
      decodeEmployee(reinterpret_cast<const uint8_t*>(file.data()) + index * kEmployeeRecordSize,
                     &record);
    return record;
  }

  std::string stored;  // Ann as a save writes her
};

// The same for SIGHUP and SIGTERM.
class EachEndingSignal : public EndingSignalTest, public ::testing::WithParamInterface<int> {};

INSTANTIATE_TEST_SUITE_P(HangUpAndTermination, EachEndingSignal,
                         ::testing::Values(SIGHUP, SIGTERM));

// A whole entry of the hours editor is saved; one that the signal cuts
// short is not, even where its first amounts were accepted, so typing it
// again after the restart books it once.
TEST_P(EachEndingSignal, TheHoursEditorsWholeEntriesAreSavedAndTheOneCutShortIsNot) {
  passTheStartScreen();
  console.addText("21\r");          // Hours and Payroll, the hours list, Ann
  console.addText("8\r2\r1\r0\r");  // one whole entry
  console.addText("\r8\r2\r5");     // Ann again: hours worked, sick; the vacation typed
  console.addSignal(GetParam());
  EXPECT_EQ(run(), 128 + GetParam());
  ASSERT_FALSE(console.screensAtWaits().empty());
  EXPECT_NE(console.screensAtWaits().back()[18].find("Vac: 5"), std::string::npos)
      << "the second entry was open at the signal";
  EXPECT_EQ(readFileBytes("employee.dat").size(), kEmployeeRecordSize);
  const EmployeeRecord ann = savedEmployee(0);
  EXPECT_EQ(ann.regularHours, 8);
  EXPECT_EQ(ann.sickHours, 2);
  EXPECT_EQ(ann.vacationHours, 1);
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(row(r), "") << r;
  EXPECT_TRUE(cursorVisible());
}

// A save that fails on the way out is no success: exit status 1, the old
// file kept, the terminal given back all the same.
TEST_P(EachEndingSignal, ASaveThatFailsEndsWithStatusOne) {
  const std::string before = readFileBytes("employee.dat");
  passTheStartScreen();
  console.addText("21\r8\r");
  console.addSignal(GetParam());
  failSystemCall(SystemCall::kFsync, ENOSPC);
  const int status = run();
  clearSystemCallFaults();
  EXPECT_EQ(status, 1);
  EXPECT_EQ(errorLine, "payrota: could not save employee.dat: No space left on device\n");
  EXPECT_EQ(readFileBytes("employee.dat"), before);
  EXPECT_EQ(directoryEntries(), (std::vector<std::string>{"!", "employee.dat"}));
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(row(r), "") << r;
  EXPECT_TRUE(cursorVisible());
}

TEST_P(EachEndingSignal, BeforeTheRecordsAreLoadedTheProgramEndsWritingNothing) {
  console.addSignal(GetParam());  // at the password prompt
  try {
    run();
    ADD_FAILURE() << "the program was not killed";
  } catch (const ProgramKilled& killed) {
    EXPECT_EQ(killed.signalNumber, GetParam());
  }
  EXPECT_EQ(directoryEntries(), (std::vector<std::string>{"!", "employee.dat"}));
  EXPECT_EQ(readFileBytes("employee.dat"), std::string(8, '\xff') + stored.substr(8));
}

TEST_F(EndingSignalTest, AnEmployeeWhoseAddFormIsIncompleteIsNotSaved) {
  writeFileBytes("!!!", std::string("\x4d\x00", 2));  // the empty second password
  passTheStartScreen();
  console.addKeys({'1', '1', key::kEnter, '3'});  // unlocked, View/Edit Records
  console.addKeys({key::kExtended, key::kInsert});
  console.addText("Deli\rZed\r");  // the base rate is awaited
  console.addSignal(SIGHUP);
  EXPECT_EQ(run(), 128 + SIGHUP);
  EXPECT_FALSE(console.lastScreenShowing("Employee: Zed").empty()) << "the form was open";
  EXPECT_EQ(readFileBytes("employee.dat"), stored);
}

TEST_F(EndingSignalTest, AtTheSalesPromptOfTheWeeklyReportTheRecordsAreSavedAndTheReportAbandoned) {
  writeFileBytes("weekly.rpt", "last week's report\n");
  passTheStartScreen();
  console.addText("22");  // Generate Weekly Report
  console.addSignal(SIGTERM);
  EXPECT_EQ(run(), 128 + SIGTERM);
  EXPECT_FALSE(console.lastScreenShowing("Enter sales for Deli department:").empty());
  EXPECT_EQ(readFileBytes("employee.dat"), stored);
  EXPECT_EQ(readFileBytes("weekly.rpt"), "last week's report\n");
  EXPECT_FALSE(fileExists("weekly.rpt.tmp"));
}

TEST_F(EndingSignalTest, AtTheLastKeyOfTheStartScreenTheLoadedRecordsAreSaved) {
  console.addKeys({key::kEnter});  // the empty first password
  console.addSignal(SIGHUP);       // at "press any key to continue..."
  EXPECT_EQ(run(), 128 + SIGHUP);
  EXPECT_FALSE(console.lastScreenShowing("press any key to continue...").empty());
  EXPECT_EQ(readFileBytes("employee.dat"), stored);
}

TEST_F(EndingSignalTest, ASignalDuringTheSaveAtEscLetsItFinishAndGivesItsStatus) {
  passTheStartScreen();
  console.addKeys({key::kEscape});
  console.addSignalAfterKey(SIGHUP);
  EXPECT_EQ(run(), 128 + SIGHUP);
  EXPECT_EQ(readFileBytes("employee.dat"), stored);
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(row(r), "") << r;
}

TEST_F(EndingSignalTest, ASignalDuringSaveRecordsWithoutExitEndsTheRunAfterTheSave) {
  passTheStartScreen();
  console.addKeys({'4'});
  console.addSignalAfterKey(SIGTERM);
  EXPECT_EQ(run(), 128 + SIGTERM);
  EXPECT_EQ(readFileBytes("employee.dat"), stored);
  // The save was reported; the wait after it ended the run.
  EXPECT_FALSE(
      console.lastScreenShowing("Employee records have been saved. Press any key...").empty());
  EXPECT_EQ(console.keysLeft(), 0u);
}

}  // namespace
