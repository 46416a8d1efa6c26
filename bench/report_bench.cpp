// The three reports, run as the dispatcher runs them on the scripted
// console (sales typed at each prompt) made lean as the benchmarks time
// screens (bench/timed_console.h: no screen copy at a key wait, no copy of
// the output), against the least a report needs: the same lines formatted
// with snprintf into the same file, through one buffer and plain writes.
// When the report replaces its file (a new file renamed over the old one)
// the limit does what an atomic replacement needs: a temporary, fsynced,
// renamed over the file, and the directory synced.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/clock.h"
#include "bench/bench_failure.h"
#include "bench/bench_groups.h"
#include "bench/bench_table.h"
#include "bench/measure.h"
#include "bench/timed_console.h"
#include "console/screen.h"
#include "console/scripted_backend.h"
#include "reports/employee_listing.h"
#include "reports/schedule_report.h"
#include "reports/weekly_report.h"
#include "screens/windows.h"
#include "store/compare_no_case.h"
#include "store/department_runs.h"
#include "store/lists.h"
#include "store/payroll.h"
#include "store/text_field.h"
#include "text/banner.h"

namespace {

// One figure in two forms: the text is typed at the weekly report's prompts, the number goes into
// the limit's totals. Changing one without the other makes the byte comparison in benchReports
// fail.
constexpr const char* kSalesAnswer = "1000";
constexpr float kSales = 1000;

// How the limit puts its file in place: written where it stands, or as a
// temporary that is fsynced and renamed over it, with the directory synced.
enum class Replacement { kInPlace, kRenamedAndSynced };

// The limit's output: lines formatted straight into a buffer that goes to
// the file in large writes.
class LineSink {
 public:
  // A replacing sink writes to a sibling, weekly.rpt.limit for weekly.rpt, so the old file stays
  // whole until the rename and the rename stays within one directory. In place, both paths are the
  // same and the open empties the file.
  LineSink(const char* name, Replacement how)
      : name_(name), replace_(how != Replacement::kInPlace), how_(how) {
    path_ = replace_ ? name_ + ".limit" : name_;
    fd_ = open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd_ < 0) benchFailed("cannot write " + path_);
  }
  void line(const char* format, ...) __attribute__((format(printf, 2, 3))) {
    // Leaves room for a line of up to 511 characters and its null, which is the longest a single
    // call may format. With the buffer of 65536 bytes, a flush comes once more than 65024 are
    // used.
    if (sizeof buffer_ - used_ < 512) flush();
    va_list arguments;
    va_start(arguments, format);
    // vsnprintf's count leaves out the null, so the next line starts on top of it and no null
    // reaches the file.
    used_ += static_cast<std::size_t>(
        std::vsnprintf(buffer_ + used_, sizeof buffer_ - used_, format, arguments));
    va_end(arguments);
  }
  // Has to be the last call on a sink: nothing else writes out the lines still buffered or closes
  // the file. The data is synced before the rename, so that the final name does not come to stand
  // for contents not yet on disk; the directory is synced last, because that is what makes the
  // rename itself durable.
  void finish() {
    flush();
    if (replace_ && fsync(fd_) != 0) benchFailed("cannot sync " + path_);
    if (close(fd_) != 0) benchFailed("cannot close " + path_);
    if (replace_ && rename(path_.c_str(), name_.c_str()) != 0)
      benchFailed("cannot rename " + path_);
    if (how_ == Replacement::kRenamedAndSynced) {
      // The report names have no directory part, so the directory of the renamed file is the
      // current one.
      const int directory = open(".", O_RDONLY | O_DIRECTORY);
      if (directory < 0 || fsync(directory) != 0 || close(directory) != 0)
        benchFailed("cannot sync the directory");
    }
  }

 private:
  // A write of fewer bytes than asked counts as a failure and is not continued. An empty buffer
  // makes no system call.
  void flush() {
    if (used_ > 0 && write(fd_, buffer_, used_) != static_cast<ssize_t>(used_))
      benchFailed("cannot write " + path_);
    used_ = 0;
  }
  std::string name_;
  std::string path_;
  bool replace_;
  Replacement how_;
  int fd_ = -1;
  char buffer_[1 << 16];
  std::size_t used_ = 0;
};

// Walks the list in its department runs (store/department_runs.h) as the
// reports do.
template <typename RunStart, typename Record, typename RunEnd>
void walkRuns(RunStart runStart, Record record, RunEnd runEnd) {
  // The runs hold positions in this very list, so one list serves both the grouping and the
  // lookup: a run with first 3 and count 2 passes on employees 3 and 4, between its runStart and
  // its runEnd.
  const std::vector<const EmployeeRecord*> employees = employeeListRecords();
  for (const DepartmentRun& run : departmentRuns(employees)) {
    runStart(run.name.text);
    for (std::size_t i = run.first; i < run.first + run.count; ++i) record(*employees[i]);
    runEnd();
  }
}

// format is used as a printf format and must hold exactly one %s, which takes the date. The
// limit's bytes match the report's only while both are given the same date text.
void title(LineSink& out, const char* format) {
  out.line(format, dateText(currentTime()).c_str());
  out.line("%s\n\n", kBannerLine);
}

// first goes before the Pay Roll line and lead before the others, so a department can show its
// label once with blanks below it, while the store repeats "Total ". With zero hours there is no
// Sales/Hour line, nor the blank line that it brings.
void weeklyTotals(LineSink& out, const char* first, const char* lead, float payroll, float sales,
                  float hours) {
  out.line("\n%sPay Roll  : $%.2f\n", first, static_cast<double>(payroll));
  out.line("%sSales     : $%.2f\n", lead, static_cast<double>(sales));
  out.line("%sHours     :  %.2f\n", lead, static_cast<double>(hours));
  if (hours != 0) out.line("%sSales/Hour: $%.2f\n\n", lead, salesPerHour(sales, hours));
}

// The arithmetic is left to startDepartment, addEmployeeWages and endDepartment, all working on t;
// this function only formats. endDepartment comes before the department's totals are printed, and
// the store's totals are printed once the walk is over.
void weeklyLimit(Replacement how) {
  LineSink out("weekly.rpt", how);
  title(out, "\n\nWeekly Report generated on %s by\n");
  WeeklyTotals t;
  walkRuns(
      [&](const char* run) {
        startDepartment(t, kSales);
        out.line("\nDepartment: %s\n\n", run);
        out.line("Employee                           rate   reg    ot     sick   vac    other\n\n");
      },
      [&](const EmployeeRecord& r) {
        const double wages = addEmployeeWages(t, r);
        // A width with an equal precision pads a short name to 32 columns and cuts a longer one
        // there; the precision also keeps printf from reading beyond 32 bytes of the field.
        out.line("%-32.32s  $%-7.2f%-7.2f%-7.2f%-7.2f%-7.2f%-7.2f\n", r.name,
                 static_cast<double>(r.baseRate), static_cast<double>(r.regularHours),
                 static_cast<double>(r.overtimeHours), static_cast<double>(r.sickHours),
                 static_cast<double>(r.vacationHours), static_cast<double>(r.otherHours));
        out.line("Pay Roll #%-10.10s       Wages: $%.2f\n\n", r.payrollNumber, wages);
      },
      [&] {
        endDepartment(t);
        weeklyTotals(out, "Departmental Totals:   ", "                       ", t.departmentPayroll,
                     t.departmentSales, t.departmentHours);
      });
  weeklyTotals(out, "Total ", "Total ", t.storePayroll, t.storeSales, t.storeHours);
  out.finish();
}

// Weeks add up to a department and departments to the store, each through addStored. Float sums
// depend on their order, so adding the weeks straight into the store total could change a printed
// digit and break the match with the report.
void scheduleLimit(Replacement how) {
  LineSink out("schedule.rpt", how);
  title(out, "\n\nWeekly Schedule generated on %s by\n");
  float department = 0, store = 0;
  walkRuns(
      [&](const char* run) {
        department = 0;
        out.line("\nDepartment: %s\n\n", run);
        out.line(
            "Employee                  Sun    Mon    Tue    Wed    Thu    Fri    Sat    Total\n");
      },
      [&](const EmployeeRecord& r) {
        // Index 0 is Sunday and 6 Saturday, as in the heading. Each employee takes two lines, the
        // starting times with the week's hours and the ending times below them. Zeros fill the
        // widths: 9 and 5 print as 09:05, a week of 8 hours as 08.0.
        const ShiftTime* s = r.schedule;
        const float week = plannedWeekHours(r);
        department = addStored(department, week);
        out.line(
            "%-24.24s  %02i:%02i- %02i:%02i- %02i:%02i- %02i:%02i- %02i:%02i- %02i:%02i- "
            "%02i:%02i- %04.1f\n",
            r.name, s[0].startHour, s[0].startMinute, s[1].startHour, s[1].startMinute,
            s[2].startHour, s[2].startMinute, s[3].startHour, s[3].startMinute, s[4].startHour,
            s[4].startMinute, s[5].startHour, s[5].startMinute, s[6].startHour, s[6].startMinute,
            static_cast<double>(week));
        out.line(
            "                           %02i:%02i  %02i:%02i  %02i:%02i  %02i:%02i  %02i:%02i  "
            "%02i:%02i  %02i:%02i  \n\n",
            s[0].endHour, s[0].endMinute, s[1].endHour, s[1].endMinute, s[2].endHour,
            s[2].endMinute, s[3].endHour, s[3].endMinute, s[4].endHour, s[4].endMinute,
            s[5].endHour, s[5].endMinute, s[6].endHour, s[6].endMinute);
      },
      [&] {
        // The department's sum is complete only here, after its last employee; the next runStart
        // sets it back to 0.
        store = addStored(store, department);
        out.line(
            "                                             Total Hours for Department: %06.1f\n",
            static_cast<double>(department));
      });
  out.line("                                                  Total Hours for Store: %06.1f\n",
           static_cast<double>(store));
  out.finish();
}

void listingLimit(Replacement how) {
  LineSink out("employee.rpt", how);
  title(out, "\n\nEmployee Listing generated on %s by\n");
  walkRuns([&](const char* run) { out.line("\nDepartment: %s\n\n", run); },
           [&](const EmployeeRecord& r) {
             // Here the precision is the field's own length, so the text is printed without
             // padding, and printf does not look for a null beyond that length.
             out.line("\n%.*s\n\n", static_cast<int>(fieldLength(r.name)), r.name);
             out.line("%-20.20s  %.*s\n\n\n", r.department,
                      static_cast<int>(fieldLength(r.payrollNumber)), r.payrollNumber);
           },
           [] {});
  out.finish();
}

// Counts the runs by walking them with a counting runStart. A name that heads two runs counts
// twice, which is what runReport needs, as it queues one sales answer for each run.
int departmentRuns() {
  int runs = 0;
  walkRuns([&](const char*) { ++runs; }, [](const EmployeeRecord&) {}, [] {});
  return runs;
}

// A report paired with its limit. Both functions must write the file named here, since
// benchReports reads it back after each of them and compares the bytes. asksSales tells runReport
// whether to queue sales answers.
struct Report {
  const char* operation;
  const char* file;
  void (*write)();
  void (*limit)(Replacement how);
  bool asksSales;
};

const Report kReports[] = {
    {"weekly report", "weekly.rpt", writeWeeklyReport, weeklyLimit, true},
    {"schedule report", "schedule.rpt", writeScheduleReport, scheduleLimit, false},
    {"employee listing", "employee.rpt", writeEmployeeListing, listingLimit, false},
};

// Binary mode and a copy of the whole stream buffer keep each byte for the comparison. A file that
// cannot be opened gives "".
std::string fileText(const char* name) {
  std::ifstream in(name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Tells a replaced file from a rewritten one: a rename puts another inode under the name, while
// truncating and writing in place keeps the old one. 0 stands for a file that stat cannot find.
ino_t inodeOf(const char* name) {
  struct stat status {};
  return stat(name, &status) == 0 ? status.st_ino : 0;
}

// One run of the report as the dispatcher starts it: the content window
// active, the sales typed at each prompt, a key for the closing line.
double runReport(ScriptedBackend& console, const Report& report, int runs) {
  // The answers are queued before the report starts, in the order it reads them: with 3 runs,
  // "1000" and a return three times, then the space. Queueing and clearing the window stay outside
  // the timed span.
  if (report.asksSales)
    for (int i = 0; i < runs; ++i) console.addText(std::string(kSalesAnswer) + "\r");
  console.addKeys({' '});
  setTextWindow(kContentWindow);
  clearWindow();
  const double start = nowSeconds();
  report.write();
  const double seconds = nowSeconds() - start;
  // Keys left over mean the report asked less than expected, and they would answer the prompts of
  // the next run.
  if (console.keysLeft() != 0) benchFailed(std::string(report.operation) + " left keys unread");
  return seconds;
}

// The time covers opening the file, formatting and finish, with its syncs when how asks for them.
double runLimit(const Report& report, Replacement how) {
  const double start = nowSeconds();
  report.limit(how);
  return nowSeconds() - start;
}

}  // namespace

// The store must be loaded and the console set before the runs are counted and the reports
// started. Each report is first run to learn how it puts its file in place, then its limit is
// checked against its bytes, and only then are the two timed in turn.
void benchReports(const BenchStore& store) {
  loadBenchStore(store);
  ScriptedBackend console;
  makeTimedConsole(console);
  setConsoleBackend(&console);
  const int runs = departmentRuns();
  bool replaced = false;
  for (const Report& report : kReports) {
    // Makes sure the file exists before its inode is noted. Without this run a newly created file
    // would differ from the 0 of a missing one and pass for a replacement.
    runReport(console, report, runs);
    const ino_t before = inodeOf(report.file);
    runReport(console, report, runs);
    const Replacement how =
        inodeOf(report.file) != before ? Replacement::kRenamedAndSynced : Replacement::kInPlace;
    // Has to be read before runLimit, which writes over the same file.
    const std::string written = fileText(report.file);
    runLimit(report, how);
    if (fileText(report.file) != written)
      benchFailed(std::string("the limit of the ") + report.operation +
                  " does not write the report's bytes");
    // 11 is above kLeastRuns and so stays as it is. Being odd, it makes each median the sixth of
    // the sorted samples; the report goes first in 6 rounds and the limit in 5.
    const PairedMedians m = alternate(
        11, [&] { return runReport(console, report, runs); },
        [&] { return runLimit(report, how); });
    addBenchRow({report.operation, store.employees, Unit::kSeconds, m.project, m.limit, 1.25,
                 m.runs,
                 how == Replacement::kInPlace
                     ? "the same lines formatted with snprintf through one buffer and plain "
                       "writes into the same file, written in place"
                     : "the same lines formatted with snprintf through one buffer and plain "
                       "writes into a temporary, fsynced, renamed over the file and the "
                       "directory synced"});
    // Stays true once set, so a single replaced report is enough for the note to describe the
    // replacing limit.
    replaced = replaced || how != Replacement::kInPlace;
  }
  char note[240];
  std::snprintf(note, sizeof note,
                "reports of %d: %d sales prompts in the weekly report; the limits %s",
                store.employees, runs,
                replaced ? "write a temporary, fsync it, rename it and sync the directory"
                         : "write the file in place");
  addBenchNote(note);
  // console is a local object, so it is taken out of use before it is destroyed at the end of this
  // function.
  setConsoleBackend(nullptr);
  resetRecordStore();
}
