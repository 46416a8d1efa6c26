// The shared frame of the three reports: the department-run walk.
//
// walkDepartmentRuns opens fileName as a ReportFile (written whole or not
// at all, reports/report_file.h), rewinds the employee list and writes
// titleFormat (one %s: today's date as MM/DD/YY), the banner line and an
// empty line. It then walks the list in its department runs
// (store/department_runs.h), calling runStart with the run's name, record
// for every record of the run (the cursor on it) with its figures of the
// week, runEnd after it with the run's totals, and storeEnd once after the
// last run with the store's. The figures are those of steps.week
// (store/week.h), computed by the caller from the list as it is; without
// them (null, for steps that read none) the steps get zeros. A null step
// does nothing. Every step gets the steps' context: the state one report
// keeps over its walk, or null. The cursor ends on the last record.
//
// It ends with "Done. Press any key..." at (21, 29) of the active window and
// one key, once the new report is in place. A file that cannot be created
// (then nothing is walked and the cursor stays; a directory, FIFO or
// device of that name counts so and is never waited on), or whose writing
// or putting in place fails, shows
// "Unable to write `<fileName>'. Press any key..." there instead. A key
// reader that throws (a hang-up) unwinds through the walk and leaves the
// old report whole with no temporary behind.
#pragma once

#include "reports/report_file.h"
#include "store/records.h"
#include "store/week.h"

struct ReportSteps {
  void* context;
  const WeekFigures* week;
  void (*runStart)(void* context, ReportFile& file, const char* runName);
  void (*record)(void* context, ReportFile& file, const EmployeeRecord& record,
                 const EmployeeWeek& week);
  void (*runEnd)(void* context, ReportFile& file, const WeekTotals& run);
  void (*storeEnd)(void* context, ReportFile& file, const WeekTotals& store);
};

void walkDepartmentRuns(const char* fileName, const char* titleFormat, const ReportSteps& steps);
