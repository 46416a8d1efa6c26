/*
 * Examines the records of the employee and department files and collects what is wrong as lines of
 * text, going on after each finding so that one run reports them together. Employees are checked
 * one by one and against their predecessor, then for shared pay roll numbers. When there is a
 * department file, the employees' shifts are summed by department and day, and each plan is
 * compared with its sum. Faults in the data go to damage, while a plan that merely differs from
 * the shifts goes to notes.
 */
#include "tool/store_check.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>

#include "store/compare_no_case.h"
#include "store/employee_order.h"
#include "store/payroll.h"
#include "store/shift_rules.h"
#include "store/text_field.h"
#include "tool/record_text.h"
#include "tool/table.h"

namespace {

// The message in checkSize spells this number out, so the two change together; a file of exactly
// this many records passes.
constexpr std::size_t kMostRecords = 32767;

std::string recordName(const StoreFile& file, std::size_t index, const std::string& who) {
  return file.path + ": record " + std::to_string(index + 1) + " (" + who + ")";
}

std::string employeeWho(const EmployeeRecord& e) {
  return fieldUtf8(e.department) + ", " + fieldUtf8(e.name);
}

// The two tests are independent, so one file can get both messages; an incomplete record at the
// end does not count towards the limit.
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
  // Remembers whether the inputs were all finite, so that bad wages are reported only when no
  // input explains them already.
  bool finite = true;
  for (const auto& [value, label] : numbers) {
    checkFinite(value, label, where, found);
    finite = finite && std::isfinite(value);
  }
  // Finite hours and rate whose wages overflow a float.
  if (const float wages = employeeWages(e); finite && !std::isfinite(wages))
    found.push_back(where + ": wages (base rate times hours) are not a finite number (" +
                    hoursText(wages) + ")");
  if (e.employment != 'F' && e.employment != 'P' && e.employment != 0) {
    char byte[8];
    // Without the cast a signed char above 0x7F would widen to a negative int and print with
    // leading FFFFFF, more than the buffer holds.
    std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned char>(e.employment));
    found.push_back(where + ": employment is the byte " + byte + ", not F, P or 0");
  }
  for (int day = 0; day < 7; ++day) {
    const ShiftTime& s = e.schedule[day];
    if (!hasClockTimes(s))
      found.push_back(
          where + ": the " + kDayNames[day] + " shift " + clockText(s.startHour, s.startMinute) +
          "-" + clockText(s.endHour, s.endMinute) + " has times the schedule editor cannot enter");
  }
}

// A record that repeats what an earlier one holds: its index and the
// earlier one's.
struct Repeat {
  std::size_t record, earlier;
};

// The records (as indices) whose key an earlier record has, in record
// order. less orders two indices' keys and equal tells two keys the same;
// keyed tells whether a record takes part.
template <typename Less, typename Equal, typename Keyed>
std::vector<Repeat> repeats(std::size_t count, Less less, Equal equal, Keyed keyed) {
  // Sorting indices brings equal keys side by side without moving the records or comparing each
  // pair. less and equal must agree on what is the same key, or a run would break.
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < count; ++i)
    if (keyed(i)) order.push_back(i);
  // Stable: within a key the records stay in file order, the first first.
  std::stable_sort(order.begin(), order.end(), less);
  std::vector<Repeat> found;
  std::size_t first = 0;  // where the run of equal keys began
  // Each record is compared with the first of its run, not with its neighbour. Keys B, A, B, B
  // sort to indices 1, 0, 2, 3 and give the repeats 2 and 3, both naming 0.
  for (std::size_t at = 1; at < order.size(); ++at) {
    if (!equal(order[first], order[at]))
      first = at;
    else
      found.push_back(Repeat{order[at], order[first]});
  }
  // The runs were met in key order; this puts the messages back in file order.
  std::sort(found.begin(), found.end(),
            [](const Repeat& a, const Repeat& b) { return a.record < b.record; });
  return found;
}

void checkPayrollNumbers(const StoreFile& file, const std::vector<EmployeeRecord>& employees,
                         std::vector<std::string>& found) {
  std::vector<std::string> numbers;
  // Copied once up to fieldLength, so the sort compares ready strings and an unterminated field is
  // not read past its end.
  for (const EmployeeRecord& e : employees)
    numbers.emplace_back(e.payrollNumber, fieldLength(e.payrollNumber));
  const auto number = [&](std::size_t i) -> const std::string& { return numbers[i]; };
  // Numbers match byte for byte, letter case included. Employees without a number are left out, or
  // the blanks would count as repeats.
  for (const Repeat& r : repeats(
           employees.size(), [&](std::size_t a, std::size_t b) { return number(a) < number(b); },
           [&](std::size_t a, std::size_t b) { return number(a) == number(b); },
           [&](std::size_t i) { return !number(i).empty(); }))
    found.push_back(recordName(file, r.record, employeeWho(employees[r.record])) +
                    ": pay roll number " + fieldUtf8(employees[r.record].payrollNumber) +
                    " is record " + std::to_string(r.earlier + 1) + "'s too (" +
                    employeeWho(employees[r.earlier]) + ")");
}

void checkDepartmentNames(const StoreFile& file, const std::vector<DepartmentRecord>& departments,
                          std::vector<std::string>& found) {
  const auto compare = [&](std::size_t a, std::size_t b) {
    return compareNoCase(departments[a].name, departments[b].name);
  };
  // Each record takes part, one with an empty name too, so two nameless records are reported as
  // the same department.
  for (const Repeat& r : repeats(
           departments.size(), [&](std::size_t a, std::size_t b) { return compare(a, b) < 0; },
           [&](std::size_t a, std::size_t b) { return compare(a, b) == 0; },
           [](std::size_t) { return true; }))
    found.push_back(recordName(file, r.record, fieldUtf8(departments[r.record].name)) +
                    ": the same department as record " + std::to_string(r.earlier + 1) + " (" +
                    fieldUtf8(departments[r.earlier].name) + ")");
}

// The shifts of one day of a department's employees (each its stored
// length), added up in double precision, with what bounds the plan's
// rounding.
struct DayShifts {
  double hours = 0;
  std::size_t shifts = 0;  // the non-zero ones
  // Kept beside hours because a negative length cancels there: 8 and -8 leave hours at 0 but
  // magnitude at 16, and the rounding bound goes by the latter.
  double magnitude = 0;    // the sum of their absolute lengths
};

using WeekShifts = std::array<DayShifts, 7>;

// Department names in the order compareNoCase gives them, so that one name
// stands for all its spellings.
struct DepartmentNameLess {
  bool operator()(const char* a, const char* b) const {
    return compareNoCase(a, b, sizeof(EmployeeRecord::department)) < 0;
  }
};
using ShiftsByDepartment = std::map<const char*, WeekShifts, DepartmentNameLess>;

// Every department's shifts, added up in one pass over the employees (in
// file order), so that a store of many departments is not read once for
// each of them.
ShiftsByDepartment shiftsByDepartment(const std::vector<EmployeeRecord>& employees) {
  ShiftsByDepartment sums;
  for (const EmployeeRecord& e : employees) {
    // The key is a pointer into the employee's record, not a copy, so the employees must stay in
    // place as long as the map is used. A new department starts with seven zero days.
    WeekShifts& week = sums[e.department];
    for (int day = 0; day < 7; ++day) {
      const double length = storedShiftLength(e.schedule[day]);
      // Adding zero causes no rounding, so it must not widen the tolerance.
      if (length == 0) continue;
      week[day].hours += length;
      ++week[day].shifts;
      week[day].magnitude += std::fabs(length);
    }
  }
  return sums;
}

// "Monday 13.00, Saturday 15.00": the days named with one value each.
std::string dayList(const std::vector<std::pair<int, double>>& days) {
  std::string text;
  for (const auto& [day, hours] : days)
    text += (text.empty() ? "" : ", ") + std::string(kDayNames[day]) + " " + hoursText(hours);
  return text;
}

void checkDepartment(const DepartmentRecord& d, const ShiftsByDepartment& employeeShifts,
                     const std::string& where, CheckFindings& found) {
  // The lookup below compares d.name with the employee field's size as its bound; a shorter name
  // field would be read past its end.
  static_assert(sizeof d.name == sizeof(EmployeeRecord::department));
  const auto week = employeeShifts.find(d.name);
  checkTerminated(d.name, "name", where, found.damage);
  checkFinite(d.payroll, "pay roll", where, found.damage);
  std::vector<std::pair<int, double>> planned, shifts;
  for (int day = 0; day < 7; ++day) {
    checkFinite(d.dayHours[day], std::string(kDayNames[day]) + " hours", where, found.damage);
    // Reported as damage just above; a NaN would also fail the comparison below and be noted a
    // second time.
    if (!std::isfinite(d.dayHours[day])) continue;
    const DayShifts sum = week == employeeShifts.end() ? DayShifts{} : week->second[day];
    const double plan = d.dayHours[day];
    // The larger magnitude counts, as the plan can be bigger than the shifts now add up to, and
    // rounding grows with size.
    const double tolerance =
        plannedHoursTolerance(sum.shifts, std::max(sum.magnitude, std::fabs(plan)));
    if (std::fabs(plan - sum.hours) <= tolerance) continue;
    planned.emplace_back(day, d.dayHours[day]);
    shifts.emplace_back(day, sum.hours);
  }
  if (!planned.empty())
    found.notes.push_back(
        where + ": note: planned hours " + dayList(planned) + "; the employees' shifts add up to " +
        dayList(shifts) +
        " (the program leaves such a plan, as when a scheduled employee is deleted)");
}

}  // namespace

double plannedHoursTolerance(std::size_t shifts, double magnitude) {
  // One addition in 32-bit floating point errs by at most 2^-24 of its result, so the bound is the
  // number of shifts times the magnitude times that: 50 shifts of 400 hours in total give about
  // 0.0012. With no shifts the constant alone decides.
  const double rounding = static_cast<double>(shifts) * magnitude * std::ldexp(1.0, -24);
  return std::max(kPlannedHoursTolerance, rounding);
}

CheckFindings checkStore(const StoreFile& employeeFile, const StoreFile& departmentFile) {
  CheckFindings found;
  checkSize(employeeFile, kEmployeeRecordSize, found.damage);
  const std::vector<EmployeeRecord> employees = decodeEmployees(employeeFile.bytes);
  for (std::size_t i = 0; i < employees.size(); ++i) {
    const std::string where = recordName(employeeFile, i, employeeWho(employees[i]));
    checkEmployee(employees[i], where, found.damage);
    // Only neighbours are compared, and equal ones pass. i is already the earlier record's number
    // counted from 1: at index 4, record 5 is compared with record 4.
    if (i > 0 && compareEmployeeOrder(employees[i - 1], employees[i]) > 0)
      found.damage.push_back(where + ": out of department and name order after record " +
                             std::to_string(i) + " (" + employeeWho(employees[i - 1]) + ")");
  }
  checkPayrollNumbers(employeeFile, employees, found.damage);
  // A missing department file is no finding; the employees' findings stand alone.
  if (!departmentFile.found) return found;
  checkSize(departmentFile, kDepartmentRecordSize, found.damage);
  const std::vector<DepartmentRecord> departments = decodeDepartments(departmentFile.bytes);
  const ShiftsByDepartment employeeShifts = shiftsByDepartment(employees);
  for (std::size_t i = 0; i < departments.size(); ++i)
    checkDepartment(departments[i], employeeShifts,
                    recordName(departmentFile, i, fieldUtf8(departments[i].name)), found);
  checkDepartmentNames(departmentFile, departments, found.damage);
  return found;
}
