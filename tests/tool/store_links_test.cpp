// A symbolic link in the place of a store file the tool reads is never
// followed: the file counts as one that cannot be read, with one line
// naming the link, and the command fails only when it needs that file (an
// archive leaves out the links it can do without: archive_test.cpp).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

#include "store/payroll.h"
#include "tests/tool/tool_fixture.h"

namespace {

class StoreLinksTest : public ToolTest {
 protected:
  // A store whose every file would read well through a link: the one that
  // is linked moves to another directory and the link points at it there,
  // so a command that followed it would succeed.
  void SetUp() override {
    ToolTest::SetUp();
    addRecord("Deli", "Anne", "1001", 10);
    ASSERT_TRUE(findOrAddDepartment());
    save();
    writeFileBytes("weekly.rpt", "the weekly report\n");
  }

  void replaceByLink(const char* name) {
    const std::string moved = elsewhere.file(name);
    ASSERT_EQ(std::rename(name, moved.c_str()), 0);
    ASSERT_EQ(::symlink(moved.c_str(), name), 0);
  }

  ScratchDirectory elsewhere;
};

TEST_F(StoreLinksTest, ALinkIsAFileThatCannotBeRead) {
  const std::string skipped = " is a symbolic link; skipped\n";
  const struct {
    const char* linked;
    std::vector<std::string> arguments;
    int status;
    std::string err;
  } cases[] = {
      {"employee.dat", {"export", "employees"}, 1, "payrota-tool: employee.dat" + skipped},
      {"employee.dat",
       {"calendar", "--week-starting", "2026-05-17"},
       1,
       "payrota-tool: employee.dat" + skipped},
      {"employee.dat", {"check"}, 1, "payrota-tool: employee.dat" + skipped},
      {"employee.dat",
       {"export", "departments"},
       0,
       "payrota-tool: warning: employee.dat" + skipped},
      {"depart.dat", {"export", "departments"}, 1, "payrota-tool: depart.dat" + skipped},
      {"depart.dat", {"check"}, 1, "payrota-tool: depart.dat" + skipped},
      {"depart.dat", {"export", "hours"}, 0, "payrota-tool: warning: depart.dat" + skipped},
      {"employee.dat", {"archive", "copy"}, 1, "payrota-tool: employee.dat" + skipped},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.linked) + " for " + c.arguments[0]);
    replaceByLink(c.linked);
    const ToolRun run = tool(c.arguments);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.out.empty(), c.status != 0);
    EXPECT_FALSE(fileExists("copy"));
    ASSERT_EQ(std::remove(c.linked), 0);
    ASSERT_EQ(std::rename(elsewhere.file(c.linked).c_str(), c.linked), 0);
  }
}

}  // namespace
