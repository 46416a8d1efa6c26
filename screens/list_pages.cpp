#include "screens/list_pages.h"

#include <span>

#include "screens/browser.h"
#include "screens/record_fields.h"
#include "store/lists.h"
#include "store/records.h"

namespace {

// The fields of each list's rows, left to right, on the row being painted.
constexpr RecordField kStatisticsRow[] = {{0, 2, "%.20s", EMPLOYEE_FIELD(department)},
                                          {0, 24, "%.30s", EMPLOYEE_FIELD(name)},
                                          {0, 56, "%.2f", EMPLOYEE_FIELD(baseRate), Figure::kMoney},
                                          {0, 68, "%.10s", EMPLOYEE_FIELD(payrollNumber)}};
constexpr RecordField kHoursRow[] = {{0, 2, "%.11s", EMPLOYEE_FIELD(department)},
                                     {0, 15, "%.20s", EMPLOYEE_FIELD(name)},
                                     {0, 36, "%.6s", EMPLOYEE_FIELD(payrollNumber)},
                                     {0, 44, "%.2f", EMPLOYEE_FIELD(regularHours), Figure::kHours},
                                     {0, 53, "%.2f", EMPLOYEE_FIELD(overtimeHours), Figure::kHours},
                                     {0, 61, "%.2f", EMPLOYEE_FIELD(sickHours), Figure::kHours},
                                     {0, 67, "%.2f", EMPLOYEE_FIELD(vacationHours), Figure::kHours},
                                     {0, 73, "%.2f", EMPLOYEE_FIELD(otherHours), Figure::kHours}};
// employment is F or P; the zero byte of a record never scheduled prints
// nothing visible.
constexpr RecordField kScheduleRow[] = {{0, 2, "%.20s", EMPLOYEE_FIELD(department)},
                                        {0, 25, "%.30s", EMPLOYEE_FIELD(name)},
                                        {0, 57, "%c", EMPLOYEE_FIELD(employment)},
                                        {0, 69, "%.8s", EMPLOYEE_FIELD(lastChanged)}};

// Paints up to ten records from the one under currentEmployee, then leaves
// the cursor on the record of row listRow (or on the page's last record
// when the page is shorter).
int paintPage(std::span<const RecordField> fields) {
  EmployeeRecord* const first = currentEmployee;
  for (int row = 1; currentEmployee; ++row) {
    printFields(*currentEmployee, fields, row);
    if (!currentEmployee->next || row == kPageRows) break;
    currentEmployee = currentEmployee->next;
  }
  currentEmployee = first;
  for (int row = 1; row < listRow && currentEmployee && currentEmployee->next; ++row)
    currentEmployee = currentEmployee->next;
  return listRow;
}

}  // namespace

int paintStatisticsPage() { return paintPage(kStatisticsRow); }
int paintHoursPage() { return paintPage(kHoursRow); }
int paintSchedulePage() { return paintPage(kScheduleRow); }
