#include "reports/report_walk.h"

#include <cstring>

#include "base/clock.h"
#include "console/keys.h"
#include "console/screen.h"
#include "store/compare_no_case.h"
#include "store/lists.h"
#include "store/text_field.h"
#include "text/banner.h"

namespace {

constexpr std::size_t kDepartmentSize = sizeof(EmployeeRecord::department);

// The department of the run's first record as a zero-terminated text; a
// field without a zero gives all its 20 characters.
struct RunName {
  char text[kDepartmentSize + 1];
};

void beginRun(RunName& run, const EmployeeRecord& first) {
  const std::size_t length = fieldLength(first.department);
  std::memcpy(run.text, first.department, length);
  run.text[length] = 0;
}

bool inRun(const RunName& run, const EmployeeRecord& record) {
  return compareNoCase(run.text, record.department, kDepartmentSize) == 0;
}

// Writes the title, the runs and the store end. Every run visits at least
// its first record, so the walk ends after each record was visited once.
// An empty list (which the callers rule out) gives no runs.
void walkRuns(ReportFile& file, const char* titleFormat, const ReportSteps& steps) {
  rewindEmployees();
  reportPrint(file, titleFormat, dateText(currentTime()).c_str());
  reportPrint(file, "%s\n\n", kBannerLine);
  RunName run;
  while (currentEmployee) {
    beginRun(run, *currentEmployee);
    if (steps.runStart) steps.runStart(steps.context, file, run.text);
    while (inRun(run, *currentEmployee)) {
      if (steps.record) steps.record(steps.context, file, *currentEmployee);
      if (!currentEmployee->next) break;
      currentEmployee = currentEmployee->next;
    }
    if (steps.runEnd) steps.runEnd(steps.context, file);
    if (!currentEmployee->next && inRun(run, *currentEmployee)) break;
  }
  if (steps.storeEnd) steps.storeEnd(steps.context, file);
}

}  // namespace

void walkDepartmentRuns(const char* fileName, const char* titleFormat, const ReportSteps& steps) {
  ReportFile file(fileName);
  if (!file.failed) {
    walkRuns(file, titleFormat, steps);
    finishReportFile(file);
  }
  setTextPosition(21, 29);
  if (file.failed) {
    printText("Unable to write `%s'. Press any key...", fileName);
  } else {
    printText("Done. Press any key...");
  }
  readKey();
}
