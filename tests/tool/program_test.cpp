// The built payrota-tool as a user runs it: exit statuses, standard output
// that cannot be written, and a store left exactly as it was, read while
// the main program holds the store's lock.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include "shell/store_lock.h"
#include "store/payroll.h"
#include "tests/tool/tool_fixture.h"

namespace {

class ToolProgramTest : public ToolTest {
 protected:
  void SetUp() override {
    ToolTest::SetUp();
    EmployeeRecord* anne = addRecord("Deli", "Baker, Anne", "1001", 10);
    ASSERT_TRUE(findOrAddDepartment());
    replaceShift(*anne, 1, {9, 0, 17, 0}, *currentDepartment);
    save();
  }

  // Runs the program in the store with the arguments (no blanks in them),
  // standard output to `to`; gives the exit status and keeps standard
  // error in `err`.
  int program(const std::string& arguments, const std::string& to = "") {
    const std::string out = to.empty() ? output.file("out") : to;
    const std::string command = std::string(PAYROTA_TOOL_BINARY) + " " + arguments + " >" + out +
                                " 2>" + output.file("err") + " </dev/null";
    const int status = std::system(command.c_str());
    err = readFileBytes(output.file("err"));
    stdoutText = to.empty() ? readFileBytes(out) : "";
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  ScratchDirectory output;
  std::string err, stdoutText;
};

struct FileState {
  std::string bytes;
  mode_t mode;
  timespec modified;
};

FileState stateOf(const std::string& name) {
  struct stat info {};
  ::stat(name.c_str(), &info);
  return FileState{readFileBytes(name), info.st_mode, info.st_mtim};
}

bool operator==(const FileState& a, const FileState& b) {
  return a.bytes == b.bytes && a.mode == b.mode && a.modified.tv_sec == b.modified.tv_sec &&
         a.modified.tv_nsec == b.modified.tv_nsec;
}

TEST_F(ToolProgramTest, ReadsTheStoreAndLeavesItAsItWas) {
  StoreLockHolder payrotaRun;
  ASSERT_TRUE(lockStore(&payrotaRun));  // as a running payrota holds it
  ASSERT_EQ(chmod("employee.dat", 0400), 0);
  const FileState employees = stateOf("employee.dat");
  const FileState departments = stateOf("depart.dat");
  const std::vector<std::string> entries = directoryEntries();

  EXPECT_EQ(program("export hours --totals"), 0);
  EXPECT_EQ(stdoutText, tool({"export", "hours", "--totals"}).out);
  EXPECT_EQ(program("export departments --format json"), 0);
  EXPECT_EQ(program("calendar --week-starting 2026-05-17"), 0);
  EXPECT_NE(stdoutText.find("DTSTART:20260518T090000"), std::string::npos);
  EXPECT_EQ(program("check"), 0);
  EXPECT_EQ(err, "");

  EXPECT_TRUE(stateOf("employee.dat") == employees);
  EXPECT_TRUE(stateOf("depart.dat") == departments);
  EXPECT_EQ(directoryEntries(), entries);
}

TEST_F(ToolProgramTest, ExitStatuses) {
  EXPECT_EQ(program("--version"), 0);
  EXPECT_EQ(stdoutText.rfind("payrota-tool ", 0), 0u);
  EXPECT_EQ(program("--help"), 0);
  EXPECT_EQ(program("check -x"), 2);
  EXPECT_EQ(err, "payrota-tool: unknown option \"-x\"; see payrota-tool --help\n");

  writeFileBytes("depart.dat", "short");
  EXPECT_EQ(program("check"), 1);
  EXPECT_EQ(stdoutText, "depart.dat: 5 bytes are not whole 60-byte records (5 bytes left over)\n");

  ASSERT_EQ(std::remove("employee.dat"), 0);
  EXPECT_EQ(program("export employees"), 1);
  EXPECT_EQ(err, "payrota-tool: cannot read employee.dat: No such file or directory\n");
}

// /dev/stdout is a link to the program's own standard output, here a
// file: it is written through, and the link stays as it was.
TEST_F(ToolProgramTest, OutputToDevStdoutGoesToStandardOutput) {
  EXPECT_EQ(program("export employees --output /dev/stdout"), 0);
  EXPECT_EQ(err, "");
  EXPECT_EQ(stdoutText, tool({"export", "employees"}).out);
  struct stat link;
  ASSERT_EQ(::lstat("/dev/stdout", &link), 0);
  EXPECT_TRUE(S_ISLNK(link.st_mode));
}

// Written where the shell's redirection stands: appended after what the
// file held, never cutting it.
TEST_F(ToolProgramTest, OutputToDevStdoutKeepsWhatItsFileHeld) {
  const std::string log = output.file("log");
  writeFileBytes(log, "earlier line\n");
  EXPECT_EQ(program("export employees --output /dev/stdout", ">" + log), 0);
  EXPECT_EQ(err, "");
  EXPECT_EQ(readFileBytes(log), "earlier line\n" + tool({"export", "employees"}).out);
}

TEST_F(ToolProgramTest, StandardOutputThatCannotBeWrittenFails) {
  EXPECT_EQ(program("export employees", "/dev/full"), 1);
  EXPECT_EQ(err, "payrota-tool: cannot write standard output\n");

  // A file of standard output that reaches the file-size limit: a failure
  // of one line, not a death by SIGXFSZ.
  for (int i = 0; i < 100; ++i) {
    EmployeeRecord* e = addRecord("Stock", ("Picker " + std::to_string(i)).c_str(), "", 9);
    for (ShiftTime& s : e->schedule) s = {6, 0, 14, 0};
  }
  save();
  const std::string command = "ulimit -f 8; " + std::string(PAYROTA_TOOL_BINARY) +
                              " calendar --week-starting 2026-05-17 >" + output.file("out") +
                              " 2>" + output.file("err");
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(readFileBytes(output.file("err")), "payrota-tool: cannot write standard output\n");
}

}  // namespace
