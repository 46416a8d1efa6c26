// Reports whose file cannot be created or written say so instead of
// "Done.": a directory in the way, a file-size limit.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "reports/employee_listing.h"
#include "reports/schedule_report.h"
#include "reports/weekly_report.h"
#include "tests/shell/shell_helpers.h"

namespace {

struct Report {
  void (*write)();
  const char* file;
  const char* keys;  // what the user types: the weekly report's sales, then the closing key
};

const Report kReports[] = {
    {writeWeeklyReport, "weekly.rpt", "10\r20\rx"},
    {writeScheduleReport, "schedule.rpt", "x"},
    {writeEmployeeListing, "employee.rpt", "x"},
};

// Limits the size of files this process writes; writes beyond it fail with
// EFBIG instead of raising SIGXFSZ. Restored on destruction.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    applied_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previousHandler_);
  }
  bool applied() const { return applied_; }

 private:
  rlimit saved_{};
  void (*previousHandler_)(int) = nullptr;
  bool applied_ = false;
};

class ReportFailureTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    first = addRecord("Deli", "Ann");
    addRecord("Meat", "Bob");
    currentEmployee = first;
  }

  std::string failureLine(const Report& report) {
    return framed(29, std::string("Unable to write `") + report.file + "'. Press any key...");
  }

  EmployeeRecord* first = nullptr;
};

TEST_F(ReportFailureTest, AFileThatCannotBeCreatedAsksNothingAndLeavesTheCursor) {
  for (const Report& report : kReports) {
    std::filesystem::create_directory(report.file);
    console.addKeys({'x'});
    report.write();
    EXPECT_EQ(row(23), failureLine(report));
    EXPECT_EQ(console.keysLeft(), 0u) << report.file << ": one key, no sales asked";
    EXPECT_TRUE(console.lastScreenShowing("Enter sales").empty());
    EXPECT_EQ(currentEmployee, first);
    EXPECT_TRUE(std::filesystem::is_directory(report.file));
  }
}

TEST_F(ReportFailureTest, AFileThatCannotBeWrittenWholeIsReported) {
  for (const Report& report : kReports) {
    clearWindow();
    console.addText(report.keys);
    {
      FileSizeLimit limit(64);
      ASSERT_TRUE(limit.applied());
      report.write();
    }
    EXPECT_EQ(row(23), failureLine(report));
    EXPECT_EQ(console.keysLeft(), 0u) << report.file;
    EXPECT_LE(readFileBytes(report.file).size(), 64u);
    EXPECT_EQ(currentEmployee->next, nullptr) << "the walk went through";
    currentEmployee = first;
  }
}

}  // namespace
