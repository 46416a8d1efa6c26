// Reports whose file cannot be created or written say so instead of
// "Done.": a directory or FIFO in the way, a file-size limit, each failing
// step of writing the file; the old report stays whole and no temporary
// file is left.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "base/fault_seam.h"
#include "reports/employee_listing.h"
#include "reports/schedule_report.h"
#include "reports/weekly_report.h"
#include "tests/base/seam_calls.h"
#include "tests/shell/shell_helpers.h"
#include "tests/support/read_only_directory.h"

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

// Nothing waits on a FIFO of the report's name: the report is refused at
// once, as for a directory.
TEST_F(ReportFailureTest, AFileThatCannotBeCreatedAsksNothingAndLeavesTheCursor) {
  const struct {
    const char* what;
    void (*make)(const char* name);
  } kinds[] = {
      {"a directory", [](const char* name) { std::filesystem::create_directory(name); }},
      {"a FIFO", [](const char* name) { ASSERT_EQ(::mkfifo(name, 0600), 0); }},
  };
  for (const auto& kind : kinds) {
    for (const Report& report : kReports) {
      SCOPED_TRACE(std::string(report.file) + " is " + kind.what);
      std::filesystem::remove(report.file);
      kind.make(report.file);
      clearWindow();
      console.addKeys({'x'});
      report.write();
      EXPECT_EQ(row(23), failureLine(report));
      EXPECT_EQ(console.keysLeft(), 0u) << "one key, no sales asked";
      EXPECT_TRUE(console.lastScreenShowing("Enter sales").empty());
      EXPECT_EQ(currentEmployee, first);
      struct stat info;
      ASSERT_EQ(::lstat(report.file, &info), 0);
      EXPECT_FALSE(S_ISREG(info.st_mode));
      EXPECT_FALSE(fileExists(std::string(report.file) + ".tmp"));
    }
  }
}

TEST_F(ReportFailureTest, AFileThatCannotBeWrittenWholeIsReported) {
  for (const Report& report : kReports) {
    clearWindow();
    writeFileBytes(report.file, "the old report");
    console.addText(report.keys);
    {
      FileSizeLimit limit(64);
      ASSERT_TRUE(limit.applied());
      report.write();
    }
    EXPECT_EQ(row(23), failureLine(report));
    EXPECT_EQ(console.keysLeft(), 0u) << report.file;
    EXPECT_EQ(readFileBytes(report.file), "the old report");
    EXPECT_FALSE(fileExists(std::string(report.file) + ".tmp"));
    EXPECT_EQ(currentEmployee->next, nullptr) << "the walk went through";
    currentEmployee = first;
  }
}

TEST_F(ReportFailureTest, AReadOnlyDirectoryAsksNothing) {
  for (const ReadOnlyDirectory::Kind kind : ReadOnlyDirectory::kindsForThisUser()) {
    SCOPED_TRACE(ReadOnlyDirectory::name(kind));
    writeFileBytes("weekly.rpt", "the old report");
    clearWindow();
    {
      const ReadOnlyDirectory readOnly(kind, ".");
      console.addKeys({'x'});
      writeWeeklyReport();
    }
    EXPECT_EQ(row(23), failureLine(kReports[0]));
    EXPECT_EQ(console.keysLeft(), 0u);
    EXPECT_EQ(readFileBytes("weekly.rpt"), "the old report");
    EXPECT_EQ(directoryEntries(), std::vector<std::string>{"weekly.rpt"});
  }
}

// Every call of writing the weekly report fails in turn. A report larger
// than the writer's buffer takes several writes.
TEST_F(ReportFailureTest, EachFailingStepOfWritingTheReportIsReported) {
  for (int i = 0; i < 400; ++i) addRecord("Deli", ("Name " + std::to_string(i)).c_str());
  const std::string old = "the old report\n";
  const Report& weekly = kReports[0];
  // Without a file no sales are asked: one key only.
  const auto writeWeekly = [&](bool fileCreated) {
    clearWindow();
    currentEmployee = first;
    console.addText(fileCreated ? weekly.keys : "x");
    writeWeeklyReport();
    EXPECT_EQ(console.keysLeft(), 0u);
    return row(23);
  };
  clearSystemCallFaults();
  ASSERT_EQ(writeWeekly(true), framed(29, "Done. Press any key..."));
  const std::string report = readFileBytes(weekly.file);
  const std::vector<SeamCalls> steps = seamCallsMade();
  ASSERT_GT(systemCallsMade(SystemCall::kWrite), 1);
  for (const auto& [kind, calls, errors] : steps) {
    for (int call = 1; call <= calls; ++call) {
      for (const int error : errors) {
        SCOPED_TRACE("call " + std::to_string(call) + " of kind " +
                     std::to_string(static_cast<int>(kind)) + ", errno " + std::to_string(error));
        writeFileBytes(weekly.file, old);
        failSystemCall(kind, error, call);
        EXPECT_EQ(writeWeekly(kind != SystemCall::kCreate), failureLine(weekly));
        clearSystemCallFaults();
        // Once renamed (only the directory sync failed) the report is the
        // whole new one; before, the old one stays.
        EXPECT_EQ(readFileBytes(weekly.file), kind == SystemCall::kDirectorySync ? report : old);
        EXPECT_EQ(directoryEntries(), std::vector<std::string>{weekly.file});
      }
    }
  }
}

}  // namespace
