#include "reports/schedule_report.h"

#include "reports/report_walk.h"
#include "store/payroll.h"
#include "text/number_format.h"

namespace {

// The planned hours of the run and of the store so far.
struct ScheduleTotals {
  float departmentHours = 0;
  float storeHours = 0;
};

ScheduleTotals& totalsOf(void* context) { return *static_cast<ScheduleTotals*>(context); }

void runStart(void* context, ReportFile& file, const char* runName) {
  totalsOf(context).departmentHours = 0;
  reportPrint(file, "\nDepartment: %s\n\n", runName);
  reportPrint(file,
              "Employee                  Sun    Mon    Tue    Wed    Thu    Fri    Sat    Total\n");
}

void record(void* context, ReportFile& file, const EmployeeRecord& r) {
  const ShiftTime* s = r.schedule;
  const float weekHours = plannedWeekHours(r);
  float& departmentHours = totalsOf(context).departmentHours;
  departmentHours = addStored(departmentHours, weekHours);
  reportPrint(file,
              "%-24.24s  %02i:%02i- %02i:%02i- %02i:%02i- %02i:%02i- %02i:%02i- %02i:%02i- "
              "%02i:%02i- %04.1f\n",
              r.name, s[0].startHour, s[0].startMinute, s[1].startHour, s[1].startMinute,
              s[2].startHour, s[2].startMinute, s[3].startHour, s[3].startMinute, s[4].startHour,
              s[4].startMinute, s[5].startHour, s[5].startMinute, s[6].startHour, s[6].startMinute,
              printableHours(weekHours));
  reportPrint(file,
              "                           %02i:%02i  %02i:%02i  %02i:%02i  %02i:%02i  %02i:%02i  "
              "%02i:%02i  %02i:%02i  \n\n",
              s[0].endHour, s[0].endMinute, s[1].endHour, s[1].endMinute, s[2].endHour,
              s[2].endMinute, s[3].endHour, s[3].endMinute, s[4].endHour, s[4].endMinute,
              s[5].endHour, s[5].endMinute, s[6].endHour, s[6].endMinute);
}

void runEnd(void* context, ReportFile& file) {
  ScheduleTotals& totals = totalsOf(context);
  totals.storeHours = addStored(totals.storeHours, totals.departmentHours);
  reportPrint(file, "                                             Total Hours for Department: %06.1f\n",
              printableHours(totals.departmentHours));
}

void storeEnd(void* context, ReportFile& file) {
  reportPrint(file, "                                                  Total Hours for Store: %06.1f\n",
              printableHours(totalsOf(context).storeHours));
}

}  // namespace

void writeScheduleReport() {
  ScheduleTotals totals;
  walkDepartmentRuns("schedule.rpt", "\n\nWeekly Schedule generated on %s by\n",
                     ReportSteps{&totals, runStart, record, runEnd, storeEnd});
}
