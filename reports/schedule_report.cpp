/*
 * Computes the week's figures once, then lets the shared walk print them through the four steps.
 * The steps add nothing up themselves, so they need no context; each total comes from the figures
 * computed before the walk.
 */
#include "reports/schedule_report.h"

#include "reports/report_walk.h"
#include "store/lists.h"
#include "store/payroll.h"
#include "store/week.h"
#include "text/number_format.h"

namespace {

void runStart(void*, ReportFile& file, const char* runName) {
  reportPrint(file, "\nDepartment: %s\n\n", runName);
  reportPrint(file,
              "Employee                  Sun    Mon    Tue    Wed    Thu    Fri    Sat    Total\n");
}

// Each employee takes two lines, start times above end times, with schedule[0] as Sunday and
// schedule[6] as Saturday. On both lines a day takes seven columns, so a change to one format must
// be made in the other and in the heading.
void record(void*, ReportFile& file, const EmployeeRecord& r, const EmployeeWeek& week) {
  const ShiftTime* s = r.schedule;
  reportPrint(file,
              "%-24.24s  %02i:%02i- %02i:%02i- %02i:%02i- %02i:%02i- %02i:%02i- %02i:%02i- "
              "%02i:%02i- %04.1f\n",
              r.name, s[0].startHour, s[0].startMinute, s[1].startHour, s[1].startMinute,
              s[2].startHour, s[2].startMinute, s[3].startHour, s[3].startMinute, s[4].startHour,
              s[4].startMinute, s[5].startHour, s[5].startMinute, s[6].startHour, s[6].startMinute,
              printableHours(week.plannedHours));
  reportPrint(file,
              "                           %02i:%02i  %02i:%02i  %02i:%02i  %02i:%02i  %02i:%02i  "
              "%02i:%02i  %02i:%02i  \n\n",
              s[0].endHour, s[0].endMinute, s[1].endHour, s[1].endMinute, s[2].endHour,
              s[2].endMinute, s[3].endHour, s[3].endMinute, s[4].endHour, s[4].endMinute,
              s[5].endHour, s[5].endMinute, s[6].endHour, s[6].endMinute);
}

// The width of 6 counts the point and pads with zeros: 152.5 prints as 0152.5. In the employee
// line a width of 4 turns 7.5 into 07.5.
void runEnd(void*, ReportFile& file, const WeekTotals& run) {
  reportPrint(file,
              "                                             Total Hours for Department: %06.1f\n",
              printableHours(run.plannedHours));
}

void storeEnd(void*, ReportFile& file, const WeekTotals& store) {
  reportPrint(file,
              "                                                  Total Hours for Store: %06.1f\n",
              printableHours(store.plannedHours));
}

}  // namespace

void writeScheduleReport() {
  // The steps hold only a pointer to week, so it has to outlive the walk.
  const WeekFigures week = computeWeek(employeeListRecords());
  walkDepartmentRuns("schedule.rpt", "\n\nWeekly Schedule generated on %s by\n",
                     ReportSteps{nullptr, &week, runStart, record, runEnd, storeEnd});
}
