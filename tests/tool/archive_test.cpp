// Archiving a store: what is copied and what never is, the new directory,
// and an archive read back as a store of its own.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "base/clock.h"
#include "base/fault_seam.h"
#include "store/payroll.h"
#include "tests/tool/tool_fixture.h"

namespace {

class ArchiveTest : public ToolTest {
 protected:
  void SetUp() override {
    ToolTest::SetUp();
    fixClockForTesting(1778760000);  // 2026-05-14 12:00:00 UTC, the zone of the tests
    EmployeeRecord* anne = addRecord("Deli", "Anne", "1001", 10);
    bookHours(*anne, {44, 0, 0, 0});
    save();
    writeFileBytes("weekly.rpt", "the weekly report\n");
    writeFileBytes("employee.rpt", "the employee listing\n");
    for (const char* secret : {"!", "!!", "!!!"}) writeFileBytes(secret, "secret");
  }
  void TearDown() override {
    clearSystemCallFaults();
    useSystemClock();
    ToolTest::TearDown();
  }

  static int directoryMode(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 ? static_cast<int>(info.st_mode & 0777) : -1;
  }
};

TEST_F(ArchiveTest, CopiesRecordFilesAndReportsButNoPasswordsOrLog) {
  const ToolRun run = tool({"archive"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  const std::string archive = "archive/2026-05-14T12-00-00";
  EXPECT_EQ(run.out, "Archived into " + archive +
                         ":\n  employee.dat (190 bytes)\n  weekly.rpt (18 bytes)\n"
                         "  employee.rpt (21 bytes)\n");
  EXPECT_EQ(directoryEntries(archive),
            (std::vector<std::string>{"employee.dat", "employee.rpt", "weekly.rpt"}));
  for (const char* name : {"employee.dat", "weekly.rpt", "employee.rpt"}) {
    EXPECT_EQ(readFileBytes(archive + "/" + name), readFileBytes(name)) << name;
    EXPECT_EQ(fileMode(archive + "/" + name), 0600) << name;
  }
  EXPECT_EQ(directoryMode(archive), 0700);

  // depart.dat is copied once there is one.
  rewindEmployees();
  ASSERT_TRUE(findOrAddDepartment());
  save();
  fixClockForTesting(1778760001);
  EXPECT_EQ(tool({"archive"}).status, 0);
  EXPECT_EQ(directoryEntries("archive/2026-05-14T12-00-01"),
            (std::vector<std::string>{"depart.dat", "employee.dat", "employee.rpt", "weekly.rpt"}));
}

TEST_F(ArchiveTest, NeverIntoADirectoryThatExists) {
  ASSERT_EQ(tool({"archive"}).status, 0);
  writeFileBytes("weekly.rpt", "a later report\n");
  ToolRun run = tool({"archive"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "payrota-tool: archive/2026-05-14T12-00-00 exists already\n");
  EXPECT_EQ(readFileBytes("archive/2026-05-14T12-00-00/weekly.rpt"), "the weekly report\n");

  ASSERT_EQ(mkdir("last-week", 0700), 0);
  run = tool({"archive", "last-week"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "payrota-tool: last-week exists already\n");
  EXPECT_TRUE(directoryEntries("last-week").empty());

  run = tool({"archive", "no/such/place"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "payrota-tool: cannot make no/such/place: No such file or directory\n");
}

// Nothing is made when a file of the store cannot be read.
TEST_F(ArchiveTest, UnreadableStoreMakesNoArchive) {
  ASSERT_EQ(std::remove("weekly.rpt"), 0);
  ASSERT_EQ(mkdir("weekly.rpt", 0700), 0);
  ToolRun run = tool({"archive", "copy"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "payrota-tool: cannot read weekly.rpt: not a regular file\n");
  EXPECT_FALSE(fileExists("copy"));

  ASSERT_EQ(std::remove("employee.dat"), 0);
  run = tool({"archive"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "payrota-tool: cannot read employee.dat: No such file or directory\n");
  EXPECT_FALSE(fileExists("archive"));
}

// An archive cut short by a failed copy, flush or directory sync leaves
// nothing under its name, and no temporary beside it.
TEST_F(ArchiveTest, ACopyCutShortLeavesNoArchive) {
  const struct {
    SystemCall call;
    int number;
    const char* err;
  } faults[] = {
      {SystemCall::kWrite, 2, "cannot write copy/weekly.rpt: No space left on device"},
      {SystemCall::kCreate, 3, "cannot write copy/employee.rpt: No space left on device"},
      {SystemCall::kFsync, 1, "cannot write copy/employee.dat: No space left on device"},
      {SystemCall::kClose, 2, "cannot write copy/weekly.rpt: No space left on device"},
  };
  const std::vector<std::string> store = directoryEntries();
  for (const auto& fault : faults) {
    SCOPED_TRACE(fault.err);
    clearSystemCallFaults();
    failSystemCall(fault.call, ENOSPC, fault.number);
    const ToolRun run = tool({"archive", "copy"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, std::string("payrota-tool: ") + fault.err + "\n");
    EXPECT_EQ(directoryEntries(), store);
  }
  clearSystemCallFaults();
  EXPECT_EQ(tool({"archive", "copy"}).status, 0);
  EXPECT_EQ(directoryEntries("copy").size(), 3u);
}

// Last week's hours can be exported from its archive after Clear Hour
// Fields has emptied them in the store.
TEST_F(ArchiveTest, AnArchiveIsAStoreForEveryCommand) {
  const std::string zeros = "0.00,0.00,0.00,0.00,0.00,0.00,0.00";
  ASSERT_EQ(tool({"archive", "week-20"}).status, 0);
  clearWeekHours();
  save();
  const ToolRun archived = tool({"-C", "week-20", "export", "hours"});
  EXPECT_EQ(archived.status, 0);
  EXPECT_NE(archived.out.find("\nDeli,Anne,1001,10.00,40.00,4.00,0.00,0.00,0.00,44.00,460.00\r\n"),
            std::string::npos);
  EXPECT_NE(tool({"export", "hours"}).out.find("\nDeli,Anne,1001,10.00," + zeros + "\r\n"),
            std::string::npos);
  EXPECT_EQ(tool({"-C", "week-20", "check"}).status, 0);

  // An archive of the store elsewhere lands in that store's archive folder.
  ScratchDirectory elsewhere(ScratchDirectory::kMakeCurrent);
  const ToolRun run = tool({"-C", scratch->path(), "archive"});
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(fileExists(scratch->file("archive/2026-05-14T12-00-00/employee.dat")));
  EXPECT_TRUE(directoryEntries().empty());
}

}  // namespace
