// Saves that fail at each step of writing the record files, through Save
// Records without Exit and through Esc in the main menu: each shows the
// failure line, keeps the pair whole (both old or both new) and leaves no
// temporary file behind.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "access/save_failure_line.h"
#include "base/fault_seam.h"
#include "console/keys.h"
#include "shell/dispatcher.h"
#include "shell/program.h"
#include "store/lists.h"
#include "store/record_files.h"
#include "store/save_journal.h"
#include "tests/base/seam_calls.h"
#include "tests/shell/shell_helpers.h"
#include "tests/support/read_only_directory.h"

namespace {

const std::string kOldEmployees(3 * kEmployeeRecordSize, 'e');
const std::string kOldDepartments(2 * kDepartmentRecordSize, 'd');
const std::vector<std::string> kRecordFiles{kDepartmentFile, kEmployeeFile};
constexpr std::size_t kEmployees = 1500;

class SaveFailureTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    clearSystemCallFaults();
    // More employees than one chunk of a save holds (256 KiB), so that the
    // employee file takes several writes.
    for (std::size_t i = 0; i < kEmployees; ++i)
      addRecord("Deli", ("Name " + std::to_string(i)).c_str());
    for (const char* name : {"Deli", "Meat"}) appendDepartmentRecord(name);
  }
  void TearDown() override {
    clearSystemCallFaults();
    ShellTest::TearDown();
  }

  static void writeOldFiles() {
    writeFileBytes(kEmployeeFile, kOldEmployees);
    writeFileBytes(kDepartmentFile, kOldDepartments);
  }

  // Save Records without Exit; the line it showed at (21, 15).
  std::string saveWithoutExit() {
    clearWindow();
    console.addKeys({'x'});
    dispatchCommand(4);
    return console.screensAtWaits().back()[22];
  }

  const std::string failureLine = framed(15, kSaveFailedMessage);
};

// The two files are one save: whichever call fails, the failure line is
// shown, and once the next start has looked at the journal the store holds
// either both old files or both new ones, with no temporary or journal
// left. Only a failure after the journal stands (the second rename, the
// last directory sync) ends with the new pair.
TEST_F(SaveFailureTest, EachFailingStepOfASaveIsReportedAndLeavesOneWholePair) {
  writeOldFiles();
  ASSERT_EQ(saveWithoutExit(), framed(15, "Employee records have been saved. Press any key..."));
  const std::string newEmployees = readFileBytes(kEmployeeFile);
  const std::string newDepartments = readFileBytes(kDepartmentFile);
  ASSERT_EQ(newEmployees.size(), kEmployees * kEmployeeRecordSize);
  ASSERT_EQ(directoryEntries(), kRecordFiles);
  // The employee file takes several writes; each file, the journal among
  // them, is created, synced, closed and renamed once.
  ASSERT_GT(systemCallsMade(SystemCall::kWrite), 3);
  for (SystemCall kind :
       {SystemCall::kCreate, SystemCall::kFsync, SystemCall::kClose, SystemCall::kRename})
    ASSERT_EQ(systemCallsMade(kind), 3);
  ASSERT_EQ(systemCallsMade(SystemCall::kDirectorySync), 2);

  for (const auto& [kind, calls, errors] : seamCallsMade()) {
    for (int call = 1; call <= calls; ++call) {
      for (const int error : errors) {
        SCOPED_TRACE("call " + std::to_string(call) + " of kind " +
                     std::to_string(static_cast<int>(kind)) + ", errno " + std::to_string(error));
        writeOldFiles();
        failSystemCall(kind, error, call);
        EXPECT_EQ(saveWithoutExit(), failureLine);
        EXPECT_EQ(lastSaveFailure().error, error);
        clearSystemCallFaults();
        SaveFailure recovery;
        EXPECT_TRUE(finishInterruptedSave(&recovery));
        const bool isNew = (kind == SystemCall::kRename && call == 3) ||
                           (kind == SystemCall::kDirectorySync && call == 2);
        EXPECT_EQ(readFileBytes(kEmployeeFile), isNew ? newEmployees : kOldEmployees);
        EXPECT_EQ(readFileBytes(kDepartmentFile), isNew ? newDepartments : kOldDepartments);
        EXPECT_EQ(directoryEntries(), kRecordFiles);
      }
    }
  }
}

// A journal whose second rename failed stays until it can be finished: the
// next save finishes it first, and a recovery whose rename fails again says
// which file and keeps it.
TEST_F(SaveFailureTest, AJournalLeftStandingIsFinishedBeforeTheNextSave) {
  writeOldFiles();
  failSystemCall(SystemCall::kRename, ENOSPC, 3);
  ASSERT_EQ(saveWithoutExit(), failureLine);
  EXPECT_EQ(lastSaveFailure().file, kDepartmentFile);
  EXPECT_EQ(directoryEntries(), (std::vector<std::string>{kDepartmentFile, "depart.dat.tmp",
                                                          kEmployeeFile, kSaveJournal}));
  failSystemCall(SystemCall::kRename, EIO, 1);
  SaveFailure recovery;
  EXPECT_FALSE(finishInterruptedSave(&recovery));
  EXPECT_EQ(recovery.file, kDepartmentFile);
  EXPECT_EQ(recovery.error, EIO);
  EXPECT_EQ(readFileBytes(kDepartmentFile), kOldDepartments);
  EXPECT_EQ(directoryEntries().size(), 4u);

  clearSystemCallFaults();
  addRecord("Meat", "Late");
  EXPECT_EQ(saveWithoutExit(), framed(15, "Employee records have been saved. Press any key..."));
  EXPECT_EQ(readFileBytes(kEmployeeFile).size(), (kEmployees + 1) * kEmployeeRecordSize);
  EXPECT_NE(readFileBytes(kDepartmentFile), kOldDepartments);
  EXPECT_EQ(directoryEntries(), kRecordFiles);
}

TEST_F(SaveFailureTest, ADirectoryNamedLikeARecordFileFailsTheSave) {
  writeOldFiles();
  std::filesystem::remove(kEmployeeFile);
  std::filesystem::create_directory(kEmployeeFile);
  EXPECT_EQ(saveWithoutExit(), failureLine);
  EXPECT_TRUE(std::filesystem::is_empty(kEmployeeFile));
  EXPECT_EQ(readFileBytes(kDepartmentFile).size(), 2 * kDepartmentRecordSize);
  EXPECT_EQ(directoryEntries(), kRecordFiles);
}

TEST_F(SaveFailureTest, AReadOnlyDirectoryFailsTheSave) {
  for (const ReadOnlyDirectory::Kind kind : ReadOnlyDirectory::kindsForThisUser()) {
    SCOPED_TRACE(ReadOnlyDirectory::name(kind));
    writeOldFiles();
    std::string shown;
    {
      const ReadOnlyDirectory readOnly(kind, ".");
      shown = saveWithoutExit();
    }
    EXPECT_EQ(shown, failureLine);
    EXPECT_EQ(lastSaveFailure().error, EACCES);
    EXPECT_EQ(readFileBytes(kEmployeeFile), kOldEmployees);
    EXPECT_EQ(readFileBytes(kDepartmentFile), kOldDepartments);
    EXPECT_EQ(directoryEntries(), kRecordFiles);
  }
}

// Esc in the main menu: the failure line, a key, the main menu again, and
// the next Esc saves and ends the program.
TEST_F(SaveFailureTest, AFailedSaveOnTheWayOutReturnsToTheMainMenu) {
  setenv("PAYROTA_SCRAMBLE", "77", 1);
  writeFileBytes("!", std::string("\x4d\x00", 2));  // the empty password
  writeOldFiles();
  resetRecordStore();
  resetScreen();
  failSystemCall(SystemCall::kFsync, EIO, 1);
  console.addKeys({key::kEnter, 'x', key::kEscape, 'k', key::kEscape});
  int status = -1;
  try {
    runPayrota();
  } catch (const ProgramEnded& ended) {
    status = ended.status;
  }
  unsetenv("PAYROTA_SCRAMBLE");
  EXPECT_EQ(status, 0);
  const auto& waits = console.screensAtWaits();
  ASSERT_GE(waits.size(), 2u);
  EXPECT_EQ(waits[waits.size() - 2][22], failureLine);
  EXPECT_NE(waits.back()[6].find("Main Menu"), std::string::npos);
  // The second save wrote the loaded records back, their links zeroed.
  std::string saved = kOldEmployees;
  for (std::size_t at = 0; at < saved.size(); at += kEmployeeRecordSize)
    saved.replace(at, 8, 8, '\0');
  EXPECT_EQ(readFileBytes(kEmployeeFile), saved);
  EXPECT_EQ(directoryEntries(), (std::vector<std::string>{"!", kDepartmentFile, kEmployeeFile}));
}

}  // namespace
