// A record file that is not a whole number of records: its whole records
// load, and the first save that replaces it keeps the old bytes beside it
// as "<name>.damaged" (0600), unless something of that name is there.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "base/fault_seam.h"
#include "store/lists.h"
#include "store/record_files.h"
#include "store/records.h"
#include "tests/base/scoped_umask.h"
#include "tests/support/fixtures.h"
#include "tests/support/records.h"

namespace {

// 31 employee records and 110 bytes of a 32nd.
const std::string kCutShortEmployees(6000, 'x');
// Two department records and 7 bytes of a third.
const std::string kCutShortDepartments(2 * kDepartmentRecordSize + 7, 'y');

class DamagedCopyTest : public ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    clearSystemCallFaults();
    writeFileBytes(kEmployeeFile, kCutShortEmployees);
    ::chmod(kEmployeeFile, 0644);
    writeFileBytes(kDepartmentFile, kCutShortDepartments);
  }
  void TearDown() override {
    clearSystemCallFaults();
    ConsoleTest::TearDown();
  }
};

}  // namespace

TEST_F(DamagedCopyTest, TheFirstSaveKeepsTheCutShortFilesAndLaterSavesLeaveTheCopies) {
  const ScopedUmask umask(0022);
  ASSERT_TRUE(loadEmployees());
  ASSERT_TRUE(loadDepartments());
  EXPECT_EQ(employeeCount, 31);
  EXPECT_EQ(directoryEntries(), (std::vector<std::string>{kDepartmentFile, kEmployeeFile}));

  ASSERT_TRUE(saveRecords());
  EXPECT_EQ(readFileBytes("employee.dat.damaged"), kCutShortEmployees);
  EXPECT_EQ(readFileBytes("depart.dat.damaged"), kCutShortDepartments);
  EXPECT_EQ(fileMode("employee.dat.damaged"), 0600);
  EXPECT_EQ(fileMode("depart.dat.damaged"), 0600);
  EXPECT_EQ(readFileBytes(kEmployeeFile).size(), 31 * kEmployeeRecordSize);
  EXPECT_EQ(fileMode(kEmployeeFile), 0644);  // the replaced file keeps its mode
  EXPECT_EQ(readFileBytes(kDepartmentFile).size(), 2 * kDepartmentRecordSize);

  // The next save, in this run or after a start that loads the whole file
  // now there, copies nothing again.
  std::filesystem::remove("employee.dat.damaged");
  appendEmployee(makeEmployee("Z", "Last"));
  ASSERT_TRUE(saveRecords());
  EXPECT_FALSE(fileExists("employee.dat.damaged"));
  resetRecordStore();
  ASSERT_TRUE(loadEmployees());
  ASSERT_TRUE(saveRecords());
  EXPECT_FALSE(fileExists("employee.dat.damaged"));
}

TEST_F(DamagedCopyTest, WholeFilesAndFilesNotReplacedAreNotCopied) {
  writeFileBytes(kEmployeeFile, std::string(2 * kEmployeeRecordSize, 'x'));
  ASSERT_TRUE(loadEmployees());
  ASSERT_TRUE(loadDepartments());
  releaseDepartments();  // an empty department list leaves its file alone
  ASSERT_TRUE(saveRecords());
  EXPECT_EQ(readFileBytes(kDepartmentFile), kCutShortDepartments);
  EXPECT_EQ(directoryEntries(), (std::vector<std::string>{kDepartmentFile, kEmployeeFile}));
}

// Something of the copy's name already there is neither overwritten nor
// followed, and the save goes on.
TEST_F(DamagedCopyTest, AFileOrALinkOfTheCopysNameIsLeftAlone) {
  writeFileBytes("depart.dat.damaged", "an earlier copy");
  writeFileBytes("elsewhere", "not to be written");
  ASSERT_EQ(::symlink("elsewhere", "employee.dat.damaged"), 0);
  ASSERT_TRUE(loadEmployees());
  ASSERT_TRUE(loadDepartments());
  ASSERT_TRUE(saveRecords());
  EXPECT_TRUE(std::filesystem::is_symlink("employee.dat.damaged"));
  EXPECT_EQ(readFileBytes("elsewhere"), "not to be written");
  EXPECT_EQ(readFileBytes("depart.dat.damaged"), "an earlier copy");
  EXPECT_EQ(readFileBytes(kEmployeeFile).size(), 31 * kEmployeeRecordSize);
}

// A copy that cannot be made whole fails the save before anything is
// replaced, names the copy, and leaves no piece of it; the next save that
// can make it does so.
TEST_F(DamagedCopyTest, ACopyThatCannotBeKeptFailsTheSaveAndReplacesNothing) {
  struct Step {
    SystemCall kind;
    int error;
  } steps[] = {{SystemCall::kCreate, ENOSPC},
               {SystemCall::kWrite, ENOSPC},
               {SystemCall::kFsync, EIO},
               {SystemCall::kClose, EIO},
               {SystemCall::kDirectorySync, EIO}};
  for (const Step& step : steps) {
    SCOPED_TRACE(static_cast<int>(step.kind));
    resetRecordStore();
    writeFileBytes(kEmployeeFile, kCutShortEmployees);
    writeFileBytes(kDepartmentFile, std::string(kDepartmentRecordSize, 'y'));
    ASSERT_TRUE(loadEmployees());
    ASSERT_TRUE(loadDepartments());
    failSystemCall(step.kind, step.error, 1);
    EXPECT_FALSE(saveRecords());
    EXPECT_EQ(lastSaveFailure().file, "employee.dat.damaged");
    EXPECT_EQ(lastSaveFailure().error, step.error);
    EXPECT_EQ(readFileBytes(kEmployeeFile), kCutShortEmployees);
    EXPECT_EQ(readFileBytes(kDepartmentFile), std::string(kDepartmentRecordSize, 'y'));
    EXPECT_EQ(directoryEntries(), (std::vector<std::string>{kDepartmentFile, kEmployeeFile}));

    clearSystemCallFaults();
    ASSERT_TRUE(saveRecords());
    EXPECT_EQ(readFileBytes("employee.dat.damaged"), kCutShortEmployees);
    std::filesystem::remove("employee.dat.damaged");
  }
}
