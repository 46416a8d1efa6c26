// A report takes the place of the old one only once it is whole: its mode,
// a link in its place, and the ways a report is cut short at the sales
// prompt (a hang-up unwinding through it, the break key).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "base/pending_temporary.h"
#include "reports/employee_listing.h"
#include "reports/schedule_report.h"
#include "reports/weekly_report.h"
#include "tests/base/scoped_umask.h"
#include "tests/shell/shell_helpers.h"

namespace {

struct Report {
  void (*write)();
  const char* file;
  const char* keys;  // the weekly report's sales, then the closing key
};

const Report kReports[] = {
    {writeWeeklyReport, "weekly.rpt", "10\r20\rx"},
    {writeScheduleReport, "schedule.rpt", "x"},
    {writeEmployeeListing, "employee.rpt", "x"},
};

const std::string kOldReport = "the old report\n";

class ReportReplacementTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    first = addRecord("Deli", "Ann");
    addRecord("Meat", "Bob");
  }

  void run(const Report& report) {
    clearWindow();
    currentEmployee = first;
    console.addText(report.keys);
    report.write();
    EXPECT_EQ(row(23), framed(29, "Done. Press any key...")) << report.file;
  }

  EmployeeRecord* first = nullptr;
};

TEST_F(ReportReplacementTest, ANewReportIsOwnerOnlyAndAReplacedOneKeepsItsMode) {
  const ScopedUmask umask(0022);
  for (const Report& report : kReports) {
    run(report);
    EXPECT_EQ(fileMode(report.file), 0600) << report.file;
    // Made readable for the accountant, it stays so.
    ASSERT_EQ(::chmod(report.file, 0644), 0);
    run(report);
    EXPECT_EQ(fileMode(report.file), 0644) << report.file;
  }
}

TEST_F(ReportReplacementTest, ALinkInTheReportsPlaceIsReplacedNotWrittenThrough) {
  writeFileBytes("elsewhere", kOldReport);
  for (const Report& report : kReports) {
    ASSERT_EQ(::symlink("elsewhere", report.file), 0);
    run(report);
    EXPECT_FALSE(std::filesystem::is_symlink(report.file)) << report.file;
    EXPECT_NE(readFileBytes(report.file).find("Ann"), std::string::npos) << report.file;
  }
  EXPECT_EQ(readFileBytes("elsewhere"), kOldReport);
}

// The key reader throws when the terminal hangs up; the exception unwinds
// through the report. The scripted console's end of keys stands for it.
TEST_F(ReportReplacementTest, AHangUpAtTheSalesPromptLeavesTheOldReportWhole) {
  writeFileBytes("weekly.rpt", kOldReport);
  currentEmployee = first;
  console.addText("10\r");  // the second department's sales never come
  EXPECT_THROW(writeWeeklyReport(), ScriptExhausted);
  EXPECT_FALSE(console.lastScreenShowing("Enter sales for Meat").empty());
  EXPECT_EQ(readFileBytes("weekly.rpt"), kOldReport);
  EXPECT_EQ(directoryEntries(), std::vector<std::string>{"weekly.rpt"});
}

// Ctrl-C ends the program at once by raising SIGINT again, without
// unwinding: the terminal's break path removes the pending temporary
// first, as this child process does at the sales prompt.
TEST_F(ReportReplacementTest, ABreakAtTheSalesPromptLeavesTheOldReportWhole) {
  writeFileBytes("weekly.rpt", kOldReport);
  currentEmployee = first;
  console.addText("10\r1");
  console.onKeyWait = [this] {
    if (console.lastScreenShowing("Enter sales for Meat").empty()) return;
    // The report is being written to its temporary; a child without one
    // ends otherwise than by the signal, and the test fails.
    if (!fileExists("weekly.rpt.tmp")) std::_Exit(3);
    removePendingTemporary();
    std::signal(SIGINT, SIG_DFL);
    std::raise(SIGINT);
  };
  EXPECT_EXIT(writeWeeklyReport(), ::testing::KilledBySignal(SIGINT), "");
  console.onKeyWait = nullptr;
  EXPECT_EQ(readFileBytes("weekly.rpt"), kOldReport);
  EXPECT_EQ(directoryEntries(), std::vector<std::string>{"weekly.rpt"});
}

}  // namespace
