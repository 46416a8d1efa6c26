#include "reports/report_walk.h"

#include <vector>

#include "base/clock.h"
#include "console/banner.h"
#include "console/keys.h"
#include "console/screen.h"
#include "store/department_runs.h"
#include "store/lists.h"

namespace {

// Writes the title, the runs and the store end, the cursor on each record
// as it is visited.
void walkRuns(ReportFile& file, const char* titleFormat, const ReportSteps& steps) {
  const std::vector<const EmployeeRecord*> employees = employeeListRecords();
  reportPrint(file, titleFormat, dateText(currentTime()).c_str());
  reportPrint(file, "%s\n\n", kBannerLine);
  for (const DepartmentRun& run : departmentRuns(employees)) {
    currentEmployee = employeeAt(static_cast<int>(run.first));
    if (steps.runStart) steps.runStart(steps.context, file, run.name.text);
    for (std::size_t i = run.first; i < run.first + run.count; ++i) {
      currentEmployee = employeeAt(static_cast<int>(i));
      if (steps.record) steps.record(steps.context, file, *currentEmployee);
    }
    if (steps.runEnd) steps.runEnd(steps.context, file);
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
