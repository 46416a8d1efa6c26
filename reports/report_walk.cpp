/*
 * Drives a report from opening the file to the closing message: walkRuns calls the steps in list
 * order, then the file is committed and the outcome shown. The list must stay unchanged between
 * computing the week and the end of the walk, because runs and figures are matched to records by
 * position.
 */
#include "reports/report_walk.h"

#include <vector>

#include "base/clock.h"
#include "console/keys.h"
#include "console/screen.h"
#include "store/department_runs.h"
#include "store/lists.h"
#include "store/text_field.h"
#include "store/week.h"
#include "text/banner.h"

namespace {

// Writes the title, the runs and the store end, the cursor on each record
// as it is visited.
void walkRuns(ReportFile& file, const char* titleFormat, const ReportSteps& steps) {
  // The week already carries its runs, so they are worked out here only without one.
  const std::vector<DepartmentRun> runs =
      steps.week ? std::vector<DepartmentRun>{} : departmentRuns(employeeListRecords());
  const std::size_t count = steps.week ? steps.week->runs.size() : runs.size();
  const EmployeeWeek noEmployeeFigures;
  const WeekTotals noTotals;
  reportPrint(file, titleFormat, dateText(currentTime()).c_str());
  reportPrint(file, "%s\n\n", kBannerLine);
  rewindEmployees();
  for (std::size_t r = 0; r < count; ++r) {
    const DepartmentRun& run = steps.week ? steps.week->runs[r].run : runs[r];
    if (steps.runStart) steps.runStart(steps.context, file, run.name.text);
    // The runs cover the list in order: record i is the cursor's ith move
    // from the first.
    for (std::size_t i = run.first; i < run.first + run.count; ++i) {
      // The rewind already stands on record 0, so it needs no move. With runs of 3 and 2 records,
      // the moves come before i = 1, 2, 3 and 4, crossing into the second run at 3.
      if (i > 0) currentEmployee = currentEmployee->next;
      if (steps.record)
        steps.record(steps.context, file, *currentEmployee,
                     steps.week ? steps.week->employees[i] : noEmployeeFigures);
    }
    if (steps.runEnd)
      steps.runEnd(steps.context, file, steps.week ? steps.week->runs[r].totals : noTotals);
  }
  if (steps.storeEnd)
    steps.storeEnd(steps.context, file, steps.week ? steps.week->store : noTotals);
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
