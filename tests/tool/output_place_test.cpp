// What stands at --output decides how an export or a calendar is written:
// a file or a link is replaced whole through a temporary beside it, never
// written through; a device is written through; a directory is an error.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "base/fault_seam.h"
#include "tests/tool/tool_fixture.h"

namespace {

// Points --output at links, devices, directories and a file in another directory, then checks the
// exit status and what stands there afterwards. The fixture saves one record and keeps the export
// printed to standard output as the text the last test expects in its file. Paths are inspected
// with lstat, so a link is seen as itself and not as what it leads to. Injected faults and call
// counts outlive a single run of the tool, so they are cleared around each test.
class OutputPlaceTest : public ToolTest {
 protected:
  void SetUp() override {
    ToolTest::SetUp();
    clearSystemCallFaults();
    addRecord("Deli", "Anne", "1001", 10)->schedule[1] = {9, 0, 17, 0};
    save();
    expected = tool({"export", "employees"}).out;
    // An empty reference would let the later comparison pass on an empty output file.
    ASSERT_FALSE(expected.empty());
  }
  void TearDown() override {
    // Cleared before the base class tears down, so that its work meets no injected fault.
    clearSystemCallFaults();
    ToolTest::TearDown();
  }

  // A path that does not exist gives false here and in isRegular, so a true answer also proves
  // that something stands there.
  static bool isLink(const std::string& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
  }
  static bool isRegular(const std::string& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
  }

  std::string expected;
};

TEST_F(OutputPlaceTest, ALinkIsReplacedNeverWrittenThrough) {
  ScratchDirectory other;
  const std::string victim = other.file("victim");
  writeFileBytes(victim, "not to be touched\n");
  const std::vector<std::string> exportTo{"export", "employees", "--output", "out.csv"};
  const std::vector<std::string> calendarTo{"calendar", "--week-starting", "2026-05-17", "--output",
                                            "out.csv"};
  const struct {
    const char* name;
    std::string linkTo;
    std::vector<std::string> arguments;
    const char* written;
  } cases[] = {
      {"a link to a file", victim, exportTo, "Deli,Anne,1001"},
      {"a link to nothing", other.file("new"), exportTo, "Deli,Anne,1001"},
      {"a calendar over a link", victim, calendarTo, "BEGIN:VCALENDAR"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(::symlink(c.linkTo.c_str(), "out.csv"), 0);
    const ToolRun run = tool(c.arguments);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(isRegular("out.csv"));
    // The mode is that of a newly made file, private to its owner, and not one taken over from the
    // link's target.
    EXPECT_EQ(fileMode("out.csv"), 0600);
    EXPECT_NE(readFileBytes("out.csv").find(c.written), std::string::npos);
    EXPECT_EQ(readFileBytes(victim), "not to be touched\n");
    // Opening a dangling link for writing would create its target; the absence of "new" shows that
    // the link itself was replaced.
    EXPECT_FALSE(fileExists(other.file("new")));
    // The full listing also proves that no temporary stayed behind in the store.
    EXPECT_EQ(directoryEntries(), (std::vector<std::string>{"employee.dat", "out.csv"}));
    // The next case makes its link under the same name, and symlink fails when the name is taken.
    ASSERT_EQ(std::remove("out.csv"), 0);
  }
}

// A device is what the user asked to write to, through a link or not.
TEST_F(OutputPlaceTest, ADeviceIsWrittenThroughADirectoryRefused) {
  ASSERT_EQ(::symlink("/dev/null", "null"), 0);
  for (const char* device : {"/dev/null", "null"}) {
    const ToolRun run = tool({"export", "employees", "--output", device});
    EXPECT_EQ(run.status, 0) << device << run.err;
  }
  // A rename onto the name would have turned the link into a regular file.
  EXPECT_TRUE(isLink("null"));

  ASSERT_EQ(::mkdir("folder", 0700), 0);
  ASSERT_EQ(::symlink("folder", "folder link"), 0);
  for (const char* directory : {"folder", "folder link"}) {
    const ToolRun run = tool({"export", "employees", "--output", directory});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "payrota-tool: cannot write " + std::string(directory) + ": Is a directory\n");
  }
  EXPECT_TRUE(isLink("folder link"));
  // The refusal comes without a temporary being left inside the directory either.
  EXPECT_TRUE(directoryEntries("folder").empty());
}

// The temporary is made beside the output, in its own directory, and a
// failed rename leaves the old output and no temporary there.
TEST_F(OutputPlaceTest, AnOutputElsewhereIsReplacedThroughATemporaryBesideIt) {
  ScratchDirectory other;
  const std::string output = other.file("staff.csv");
  writeFileBytes(output, "last week\n");
  failSystemCall(SystemCall::kRename, EIO, 1);
  ToolRun run = tool({"export", "employees", "--output", output});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "payrota-tool: cannot write " + output + ": Input/output error\n");
  EXPECT_EQ(readFileBytes(output), "last week\n");
  EXPECT_EQ(directoryEntries(other.path()), std::vector<std::string>{"staff.csv"});

  clearSystemCallFaults();
  run = tool({"export", "employees", "--output", output});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(readFileBytes(output), expected);
  EXPECT_EQ(systemCallsMade(SystemCall::kRename), 1);
  // The rename is durable only once the directory holding the name is synced, so one sync goes
  // with the one rename.
  EXPECT_EQ(systemCallsMade(SystemCall::kDirectorySync), 1);
  EXPECT_EQ(directoryEntries(other.path()), std::vector<std::string>{"staff.csv"});
  // A temporary in the current directory could be on another file system, where rename cannot move
  // it to the output.
  EXPECT_EQ(directoryEntries(), std::vector<std::string>{"employee.dat"});
}

}  // namespace
