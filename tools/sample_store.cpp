// Writes a small sample store into the current directory: "employee.dat"
// with a dozen employees in four departments, their hours and shifts, and
// "depart.dat" with the departments' planned hours and wages.
// Used by `make demo`; it refuses to overwrite an existing file.
#include <sys/stat.h>

#include <cstdio>

#include "store/lists.h"
#include "store/record_files.h"
#include "store/shift_length.h"
#include "store/text_field.h"

namespace {

struct Sample {
  const char* department;
  const char* name;
  const char* payrollNumber;
  float baseRate;
  float regular, overtime, sick;
  char employment;
};

constexpr Sample kSamples[] = {
    {"Bakery", "Alvarez, Maria", "1001", 11.50f, 38, 0, 0, 'F'},
    {"Bakery", "Brooks, Tom", "1002", 9.75f, 20, 0, 4, 'P'},
    {"Bakery", "Chen, Li", "1003", 12.25f, 40, 3.5f, 0, 'F'},
    {"Deli", "Dubois, Claire", "2001", 10.00f, 40, 5, 8, 'F'},
    {"Deli", "Evans, Sam", "2002", 9.25f, 16, 0, 0, 'P'},
    {"Deli", "Fischer, Anna", "2003", 10.50f, 32, 0, 0, 'P'},
    {"Meat", "Garcia, Jose", "3001", 13.00f, 40, 6, 0, 'F'},
    {"Meat", "Hughes, Ellen", "3002", 12.00f, 40, 0, 0, 'F'},
    {"Produce", "Ibrahim, Omar", "4001", 9.50f, 24, 0, 0, 'P'},
    {"Produce", "Jensen, Kari", "4002", 10.25f, 40, 2, 0, 'F'},
    {"Produce", "Kowalski, Piotr", "4003", 9.50f, 12, 0, 0, 'P'},
    {"Produce", "Lopez, Rosa", "4004", 11.00f, 36, 0, 4, 'F'},
};

}  // namespace

int main() {
  struct stat existing;
  if (::stat(kEmployeeFile, &existing) == 0) {
    std::fprintf(stderr, "%s exists already; nothing written.\n", kEmployeeFile);
    return 1;
  }
  for (const Sample& s : kSamples) {
    auto* r = new EmployeeRecord();
    setField(r->department, s.department);
    setField(r->name, s.name);
    setField(r->payrollNumber, s.payrollNumber);
    r->baseRate = s.baseRate;
    r->regularHours = s.regular;
    r->overtimeHours = s.overtime;
    r->sickHours = s.sick;
    r->employment = s.employment;
    // Monday to Friday, 9:00 to 17:00 for full-timers, mornings for the rest.
    for (int d = 1; d <= 5; ++d)
      r->schedule[d] = s.employment == 'F' ? ShiftTime{9, 0, 17, 0} : ShiftTime{8, 30, 12, 30};
    linkEmployeeInOrder(r);
    ++employeeCount;
    // The department's planned hours and wages, as the schedule editor
    // would have kept them.
    currentEmployee = r;
    if (!findOrAddDepartment()) return 1;
    for (int d = 0; d < 7; ++d) {
      const float hours = static_cast<float>(shiftLength(r->schedule[d]));
      currentDepartment->dayHours[d] = static_cast<float>(currentDepartment->dayHours[d] + double{hours});
      currentDepartment->payroll =
          static_cast<float>(currentDepartment->payroll + double{hours} * double{r->baseRate});
    }
  }
  const bool saved = saveRecords();
  resetRecordStore();
  if (!saved) {
    std::fprintf(stderr, "Could not write %s.\n", kEmployeeFile);
    return 1;
  }
  return 0;
}
