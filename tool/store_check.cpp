#include "tool/store_check.h"

#include <cmath>

#include "store/compare_no_case.h"
#include "store/employee_order.h"
#include "store/payroll.h"
#include "store/shift_rules.h"
#include "store/text_field.h"
#include "tool/record_text.h"
#include "tool/table.h"

namespace {

constexpr std::size_t kMostRecords = 32767;

std::string recordName(const StoreFile& file, std::size_t index, const std::string& who) {
  return file.path + ": record " + std::to_string(index + 1) + " (" + who + ")";
}

std::string employeeWho(const EmployeeRecord& e) {
  return fieldUtf8(e.department) + ", " + fieldUtf8(e.name);
}

void checkSize(const StoreFile& file, std::size_t recordSize, std::vector<std::string>& found) {
  const std::size_t size = file.bytes.size();
  const std::size_t leftOver = leftOverBytes(file, recordSize);
  if (leftOver != 0)
    found.push_back(file.path + ": " + std::to_string(size) + " bytes are not whole " +
                    std::to_string(recordSize) + "-byte records (" + std::to_string(leftOver) +
                    (leftOver == 1 ? " byte" : " bytes") + " left over)");
  if (size / recordSize > kMostRecords)
    found.push_back(file.path + ": " + std::to_string(size / recordSize) +
                    " records, more than 32,767");
}

template <std::size_t N>
void checkTerminated(const char (&field)[N], const char* label, const std::string& where,
                     std::vector<std::string>& found) {
  if (fieldLength(field) == N) found.push_back(where + ": " + label + " has no terminating zero");
}

void checkFinite(float value, const std::string& label, const std::string& where,
                 std::vector<std::string>& found) {
  if (!std::isfinite(value))
    found.push_back(where + ": " + label + " is not a finite number (" + hoursText(value) + ")");
}

void checkEmployee(const EmployeeRecord& e, const std::string& where,
                   std::vector<std::string>& found) {
  checkTerminated(e.department, "department", where, found);
  checkTerminated(e.name, "name", where, found);
  checkTerminated(e.payrollNumber, "pay roll number", where, found);
  checkTerminated(e.lastChanged, "date of the last schedule change", where, found);
  const std::pair<float, const char*> numbers[] = {
      {e.regularHours, "regular hours"}, {e.overtimeHours, "overtime hours"},
      {e.sickHours, "sick hours"},       {e.vacationHours, "vacation hours"},
      {e.otherHours, "other hours"},     {e.baseRate, "base rate"}};
  for (const auto& [value, label] : numbers) checkFinite(value, label, where, found);
  for (int day = 0; day < 7; ++day) {
    const ShiftTime& s = e.schedule[day];
    if (!hasClockTimes(s))
      found.push_back(
          where + ": the " + kDayNames[day] + " shift " + clockText(s.startHour, s.startMinute) +
          "-" + clockText(s.endHour, s.endMinute) + " has times the schedule editor cannot enter");
  }
}

// The planned hours of the department's employees on day, added up as the
// schedule editor adds each shift: its stored length.
float employeesDayHours(const DepartmentRecord& d, const std::vector<EmployeeRecord>& employees,
                        int day) {
  float hours = 0;
  for (const EmployeeRecord& e : employees)
    if (compareNoCase(d.name, e.department) == 0)
      hours = addStored(hours, storedShiftLength(e.schedule[day]));
  return hours;
}

void checkDepartment(const DepartmentRecord& d, const std::vector<EmployeeRecord>& employees,
                     const std::string& where, std::vector<std::string>& found) {
  checkTerminated(d.name, "name", where, found);
  checkFinite(d.payroll, "pay roll", where, found);
  for (int day = 0; day < 7; ++day) {
    const std::string label = std::string(kDayNames[day]) + " hours";
    checkFinite(d.dayHours[day], label, where, found);
    if (!std::isfinite(d.dayHours[day])) continue;
    const float planned = employeesDayHours(d, employees, day);
    if (std::fabs(static_cast<double>(d.dayHours[day]) - planned) > kPlannedHoursTolerance)
      found.push_back(where + ": " + label + " are " + hoursText(d.dayHours[day]) +
                      ", the employees' " + kDayNames[day] + " shifts add up to " +
                      hoursText(planned));
  }
}

}  // namespace

std::vector<std::string> checkStore(const StoreFile& employeeFile,
                                    const StoreFile& departmentFile) {
  std::vector<std::string> found;
  checkSize(employeeFile, kEmployeeRecordSize, found);
  const std::vector<EmployeeRecord> employees = decodeEmployees(employeeFile.bytes);
  for (std::size_t i = 0; i < employees.size(); ++i) {
    const std::string where = recordName(employeeFile, i, employeeWho(employees[i]));
    checkEmployee(employees[i], where, found);
    if (i > 0 && compareEmployeeOrder(employees[i - 1], employees[i]) > 0)
      found.push_back(where + ": out of department and name order after record " +
                      std::to_string(i) + " (" + employeeWho(employees[i - 1]) + ")");
  }
  if (!departmentFile.found) return found;
  checkSize(departmentFile, kDepartmentRecordSize, found);
  const std::vector<DepartmentRecord> departments = decodeDepartments(departmentFile.bytes);
  for (std::size_t i = 0; i < departments.size(); ++i)
    checkDepartment(departments[i], employees,
                    recordName(departmentFile, i, fieldUtf8(departments[i].name)), found);
  return found;
}
