#include "reports/report_walk.h"

#include "base/clock.h"
#include "console/banner.h"
#include "console/keys.h"
#include "console/screen.h"
#include "store/lists.h"
#include "store/week.h"

namespace {

// Writes the title, the runs and the store end, the cursor on each record
// as it is visited.
void walkRuns(ReportFile& file, const char* titleFormat, const ReportSteps& steps) {
  const WeekFigures week = computeWeek(employeeListRecords());
  reportPrint(file, titleFormat, dateText(currentTime()).c_str());
  reportPrint(file, "%s\n\n", kBannerLine);
  for (const RunWeek& run : week.runs) {
    currentEmployee = employeeAt(static_cast<int>(run.run.first));
    if (steps.runStart) steps.runStart(steps.context, file, run.run.name.text);
    for (std::size_t i = run.run.first; i < run.run.first + run.run.count; ++i) {
      currentEmployee = employeeAt(static_cast<int>(i));
      if (steps.record) steps.record(steps.context, file, *currentEmployee, week.employees[i]);
    }
    if (steps.runEnd) steps.runEnd(steps.context, file, run.totals);
  }
  if (steps.storeEnd) steps.storeEnd(steps.context, file, week.store);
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
