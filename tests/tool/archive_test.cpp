// Archiving a store: what is copied and what never is, the new directory,
// and an archive read back as a store of its own.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <functional>

#include "base/clock.h"
#include "base/fault_seam.h"
#include "store/payroll.h"
#include "tests/support/records.h"
#include "tests/support/scratch_directory.h"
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

// Default archives made in one second are numbered; the first keeps what
// it holds, and a name taken by anything (here a file) is passed over.
TEST_F(ArchiveTest, DefaultArchivesInOneSecondGetNumbers) {
  const std::string first = "archive/2026-05-14T12-00-00";
  ASSERT_EQ(tool({"archive"}).status, 0);
  writeFileBytes("weekly.rpt", "a later report\n");
  writeFileBytes(first + "-3", "not an archive");
  const struct {
    std::string name;
    std::string weekly;
  } made[] = {{first + "-2", "a later report\n"}, {first + "-4", "the last report\n"}};
  for (const auto& archive : made) {
    writeFileBytes("weekly.rpt", archive.weekly);
    const ToolRun run = tool({"archive"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')), "Archived into " + archive.name + ":");
    EXPECT_EQ(readFileBytes(archive.name + "/weekly.rpt"), archive.weekly);
  }
  EXPECT_EQ(readFileBytes(first + "/weekly.rpt"), "the weekly report\n");
  EXPECT_EQ(readFileBytes(first + "-3"), "not an archive");
  EXPECT_EQ(directoryEntries("archive"),
            (std::vector<std::string>{"2026-05-14T12-00-00", "2026-05-14T12-00-00-2",
                                      "2026-05-14T12-00-00-3", "2026-05-14T12-00-00-4"}));
}

TEST_F(ArchiveTest, NeverIntoADirectoryThatExists) {
  ASSERT_EQ(tool({"archive", "copy"}).status, 0);
  ToolRun run = tool({"archive", "copy"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "payrota-tool: copy exists already\n");

  ASSERT_EQ(mkdir("last-week", 0700), 0);
  run = tool({"archive", "last-week"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "payrota-tool: last-week exists already\n");
  EXPECT_TRUE(directoryEntries("last-week").empty());

  run = tool({"archive", "no/such/place"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "payrota-tool: cannot make no/such/place: No such file or directory\n");
}

// An archive never takes the place of a data file that is missing now,
// which the program could then not write, whatever the path says.
TEST_F(ArchiveTest, NeverInADataFilesPlace) {
  const std::vector<std::string> store = directoryEntries();
  for (const std::string& target :
       std::vector<std::string>{"depart.dat", "./depart.dat/", "records.journal",
                                "employee.dat.tmp", scratch->file("depart.dat")}) {
    SCOPED_TRACE(target);
    const ToolRun run = tool({"archive", target});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "payrota-tool: archive " + target +
                           " names a data file of the store; it is never made\n");
    EXPECT_EQ(directoryEntries(), store);
  }
}

// The store's archive folder is never reached through a link, nor taken
// for a folder when it is a file.
TEST_F(ArchiveTest, AnArchiveFolderThatIsNoFolderIsRefused) {
  ScratchDirectory elsewhere;
  const struct {
    std::function<void()> make;
    const char* err;
  } cases[] = {
      {[&] { ASSERT_EQ(::symlink(elsewhere.path().c_str(), "archive"), 0); },
       "payrota-tool: archive is a symbolic link; not followed\n"},
      {[&] { ASSERT_EQ(::symlink("nowhere", "archive"), 0); },
       "payrota-tool: archive is a symbolic link; not followed\n"},
      {[] { writeFileBytes("archive", "a file"); }, "payrota-tool: archive is not a directory\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.err);
    c.make();
    const std::vector<std::string> store = directoryEntries();
    const ToolRun run = tool({"archive"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(directoryEntries(), store);
    EXPECT_TRUE(directoryEntries(elsewhere.path()).empty());
    ASSERT_EQ(std::remove("archive"), 0);
  }
}

// A target whose name is as long as a name may be is built under a
// temporary name that still fits.
TEST_F(ArchiveTest, ATargetOfTheLongestNameIsMade) {
  const std::string target = std::string(NAME_MAX, 'w');
  std::vector<std::string> expected = directoryEntries();
  expected.push_back(target);
  std::sort(expected.begin(), expected.end());
  const ToolRun run = tool({"archive", target});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(readFileBytes(target + "/employee.dat"), readFileBytes("employee.dat"));
  EXPECT_EQ(directoryEntries(), expected);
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

// An archive cut short by a failed copy, flush, rename or directory sync
// leaves nothing: neither under its name nor a temporary beside it, nor the
// archive folder a default archive made.
TEST_F(ArchiveTest, ACopyCutShortLeavesNoArchive) {
  const struct {
    SystemCall call;
    int number;
    const char* err;
  } faults[] = {
      {SystemCall::kWrite, 1, "cannot write DIR/employee.dat: No space left on device"},
      {SystemCall::kWrite, 2, "cannot write DIR/weekly.rpt: No space left on device"},
      {SystemCall::kCreate, 3, "cannot write DIR/employee.rpt: No space left on device"},
      {SystemCall::kFsync, 1, "cannot write DIR/employee.dat: No space left on device"},
      {SystemCall::kClose, 2, "cannot write DIR/weekly.rpt: No space left on device"},
      {SystemCall::kRename, 3, "cannot write DIR/employee.rpt: No space left on device"},
      {SystemCall::kDirectorySync, kEveryCall, "cannot write DIR: No space left on device"},
  };
  const std::vector<std::string> store = directoryEntries();
  for (const std::string target : {"copy", ""}) {
    const std::string shown = target.empty() ? "archive/2026-05-14T12-00-00" : target;
    std::vector<std::string> arguments{"archive"};
    if (!target.empty()) arguments.push_back(target);
    for (const auto& fault : faults) {
      std::string err = fault.err;
      err.replace(err.find("DIR"), 3, shown);
      SCOPED_TRACE(err);
      clearSystemCallFaults();
      failSystemCall(fault.call, ENOSPC, fault.number);
      const ToolRun run = tool(arguments);
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(run.err, "payrota-tool: " + err + "\n");
      EXPECT_EQ(directoryEntries(), store);
    }
  }
  clearSystemCallFaults();
  EXPECT_EQ(tool({"archive", "copy"}).status, 0);
  EXPECT_EQ(directoryEntries("copy").size(), 3u);
}

// A real file-size limit, as a nearly full disk gives: the kernel writes
// part of a large employee.dat and then refuses the rest. The archive
// fails and leaves nothing that a later command could read as a store.
TEST_F(ArchiveTest, AFileSizeLimitLeavesNoShortCopy) {
  for (int i = 0; i < 2000; ++i) appendRecord("Deli", "Employee " + std::to_string(i), "", 10);
  save();
  ASSERT_GT(readFileBytes("employee.dat").size(), 256u * 1024);
  const std::vector<std::string> store = directoryEntries();
  for (const std::string target : {"copy", ""}) {
    SCOPED_TRACE(target);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const struct rlimit limit { 256 * 1024, 256 * 1024 };
      ::setrlimit(RLIMIT_FSIZE, &limit);
      std::vector<std::string> arguments{"archive"};
      if (!target.empty()) arguments.push_back(target);
      const ToolRun run = tool(arguments);
      const bool told = run.err.find("File too large") != std::string::npos;
      ::_exit(run.status == 1 && told ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(directoryEntries(), store);
  }
}

// A link in a copied file's place is never followed: its target's bytes
// reach no archive. depart.dat and the reports are left out with a warning
// and the rest is archived; without employee.dat there is no archive.
TEST_F(ArchiveTest, ALinkIsLeftOut) {
  rewindEmployees();
  ASSERT_TRUE(findOrAddDepartment());
  save();
  writeFileBytes("schedule.rpt", "the schedule\n");
  ScratchDirectory elsewhere;
  const std::string secret = elsewhere.file("shadow");
  writeFileBytes(secret, "root:secret-hash:20000:0:99999:7:::\n");
  const std::vector<std::string> all{"depart.dat", "employee.dat", "employee.rpt", "schedule.rpt",
                                     "weekly.rpt"};
  for (const char* linked : {"depart.dat", "weekly.rpt", "schedule.rpt", "employee.rpt"}) {
    SCOPED_TRACE(linked);
    const std::string kept = readFileBytes(linked);
    ASSERT_EQ(std::remove(linked), 0);
    ASSERT_EQ(::symlink(secret.c_str(), linked), 0);
    const ToolRun run = tool({"archive", "copy"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err,
              std::string("payrota-tool: warning: ") + linked + " is a symbolic link; skipped\n");
    EXPECT_EQ(run.out.find(linked), std::string::npos);
    std::vector<std::string> expected = all;
    std::erase(expected, linked);
    EXPECT_EQ(directoryEntries("copy"), expected);
    for (const std::string& name : expected)
      EXPECT_EQ(readFileBytes("copy/" + name), readFileBytes(name)) << name;
    ASSERT_EQ(std::remove(linked), 0);
    writeFileBytes(linked, kept);
    for (const std::string& name : expected) ASSERT_EQ(std::remove(("copy/" + name).c_str()), 0);
    ASSERT_EQ(::rmdir("copy"), 0);
  }

  ASSERT_EQ(std::rename("employee.dat", elsewhere.file("employee.dat").c_str()), 0);
  ASSERT_EQ(::symlink(elsewhere.file("employee.dat").c_str(), "employee.dat"), 0);
  const ToolRun run = tool({"archive", "copy"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "payrota-tool: employee.dat is a symbolic link; skipped\n");
  EXPECT_FALSE(fileExists("copy"));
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
