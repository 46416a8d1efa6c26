/*
 * Supplies only the run heading and the record step to the shared walk; with no week figures
 * passed, the record step ignores its figures argument.
 */
#include "reports/employee_listing.h"

#include "reports/report_walk.h"
#include "store/text_field.h"

namespace {

void runStart(void*, ReportFile& file, const char* runName) {
  reportPrint(file, "\nDepartment: %s\n\n", runName);
}

void record(void*, ReportFile& file, const EmployeeRecord& r, const EmployeeWeek&) {
  reportPrint(file, "\n%.*s\n\n", static_cast<int>(fieldLength(r.name)), r.name);
  // The department is padded or cut to 20 characters, so the numbers line up.
  reportPrint(file, "%-20.20s  %.*s\n\n\n", r.department,
              static_cast<int>(fieldLength(r.payrollNumber)), r.payrollNumber);
}

}  // namespace

void writeEmployeeListing() {
  walkDepartmentRuns("employee.rpt", "\n\nEmployee Listing generated on %s by\n",
                     ReportSteps{nullptr, nullptr, runStart, record, nullptr, nullptr});
}
