/*
 * Turns a store's employee and department records, with the week's computed figures, into the rows
 * the ledger records, and adds entered sales to them. buildLedgerWeek comes first, as
 * unknownDepartment and applySales look names up in the rows it made. Money becomes whole cents on
 * the way in. The first figure that cannot be held stops the work with a sentence in why, and the
 * week is then only partly filled and not fit to be recorded.
 */
#include "tool/ledger_week_rows.h"

#include <cmath>

#include "store/payroll.h"
#include "store/shift_rules.h"
#include "tool/money_cents.h"
#include "tool/record_text.h"
#include "tool/table.h"

namespace {

// As the employees export writes it: "full", "part", "" while not set, a
// damaged byte as itself.
std::string employment(char code) {
  return code == 'F' ? "full" : code == 'P' ? "part" : code == 0 ? "" : fieldUtf8(&code, 1);
}

std::string who(const EmployeeRecord& e) {
  return fieldUtf8(e.name) + " (pay roll " + fieldUtf8(e.payrollNumber) + ")";
}

// why for a figure the ledger cannot hold; what() names it (made only
// then, as most stores have no such figure).
template <typename What>
bool unrecordable(const What& what, const std::string& shown, std::string& why) {
  // The result is false in each case, so that a check can return this call directly.
  why = "cannot record the week: " + what() + " is " + shown +
        " (payrota-tool check looks the store over)";
  return false;
}

template <typename What>
bool money(double amount, const What& what, std::int64_t& cents, std::string& why) {
  if (centsOfMoney(amount, cents)) return true;
  return unrecordable(what, moneyText(amount), why);
}

template <typename What>
bool finite(double hours, const What& what, std::string& why) {
  // Refuses infinities and NaN, which would otherwise spread into the week's sums.
  if (std::isfinite(hours)) return true;
  return unrecordable(what, hoursText(hours), why);
}

bool employeeRow(const EmployeeRecord& e, const EmployeeWeek& figures, LedgerEmployee& row,
                 std::string& why) {
  row.department = fieldUtf8(e.department);
  row.name = fieldUtf8(e.name);
  row.payrollNumber = fieldUtf8(e.payrollNumber);
  row.employment = employment(e.employment);
  // The five hour kinds come from the record as stored, while paid and planned hours come from the
  // computed figures.
  row.hours = LedgerHours{e.regularHours,  e.overtimeHours, e.sickHours,
                          e.vacationHours, e.otherHours,    figures.paidHours};
  row.plannedHours = figures.plannedHours;
  const LedgerHours& h = row.hours;
  const auto hoursOf = [&] { return "an hours figure of " + who(e); };
  for (const double hours : {h.regular, h.overtime, h.sick, h.vacation, h.other, row.plannedHours})
    if (!finite(hours, hoursOf, why)) return false;
  const auto rate = [&] { return "the base rate of " + who(e); };
  const auto wages = [&] { return "the wages of " + who(e); };
  // Evaluation stops at the first failure, so why names the base rate when both amounts are
  // unusable.
  return money(e.baseRate, rate, row.baseRateCents, why) &&
         money(figures.wages, wages, row.wagesCents, why);
}

bool shiftRows(const EmployeeRecord& e, std::int64_t position, std::vector<LedgerShift>& shifts,
               std::string& why) {
  for (int day = 0; day < 7; ++day) {
    const ShiftTime& s = e.schedule[day];
    // Days without a shift add no row, so an employee has between none and seven.
    if (!hasShift(s)) continue;
    const double hours = storedShiftLength(s);
    const auto shift = [&] { return "the " + std::string(kDayNames[day]) + " shift of " + who(e); };
    if (!finite(hours, shift, why)) return false;
    // position is the employee's index in week.employees and is what ties the shift to its row.
    shifts.push_back(LedgerShift{position, day, clockText(s.startHour, s.startMinute),
                                 clockText(s.endHour, s.endMinute), hours});
  }
  return true;
}

bool departmentRow(const DepartmentRecord& d, LedgerDepartment& row, std::string& why) {
  // The name must be set before the checks, since the messages below read it from row.
  row.name = fieldUtf8(d.name);
  const auto planned = [&] { return "a planned figure of the department " + row.name; };
  for (int day = 0; day < 7; ++day) {
    row.dayHours[day] = d.dayHours[day];
    if (!finite(row.dayHours[day], planned, why)) return false;
  }
  row.plannedHours = departmentWeekHours(d);
  const auto wages = [&] { return "the planned wages of the department " + row.name; };
  return finite(row.plannedHours, planned, why) &&
         money(d.payroll, wages, row.plannedWagesCents, why);
}

void addHours(LedgerHours& sums, const LedgerHours& hours) {
  sums.regular += hours.regular;
  sums.overtime += hours.overtime;
  sums.sick += hours.sick;
  sums.vacation += hours.vacation;
  sums.other += hours.other;
  sums.paid += hours.paid;
}

const char* kTooLarge = "cannot record the week: its sum of cents is too large";

}  // namespace

// figures.employees must hold an entry for each employee, in the same order, as both are read by
// one index. Rows and sums from an earlier call are cleared first; sales totals are left to
// applySales.
bool buildLedgerWeek(const std::vector<EmployeeRecord>& employees,
                     const std::vector<DepartmentRecord>& departments, const WeekFigures& figures,
                     LedgerWeek& week, std::string& why) {
  week.employees.assign(employees.size(), LedgerEmployee{});
  week.shifts.clear();
  week.departments.assign(departments.size(), LedgerDepartment{});
  week.hours = LedgerHours{};
  week.payrollCents = 0;
  week.plannedHours = 0;
  for (std::size_t i = 0; i < employees.size(); ++i) {
    LedgerEmployee& row = week.employees[i];
    if (!employeeRow(employees[i], figures.employees[i], row, why) ||
        !shiftRows(employees[i], static_cast<std::int64_t>(i), week.shifts, why))
      return false;
    addHours(week.hours, row.hours);
    week.plannedHours += row.plannedHours;
    // Payroll is summed from the rows' whole cents, so it equals the sum of the recorded wages
    // exactly, with no rounding of its own.
    if (!addCents(week.payrollCents, row.wagesCents)) {
      why = kTooLarge;
      return false;
    }
  }
  for (std::size_t i = 0; i < departments.size(); ++i)
    if (!departmentRow(departments[i], week.departments[i], why)) return false;
  return true;
}

// Gives the first entry whose name fits neither a department row nor an employee's department, or
// null when there is none, as for an empty list. The pointer leads into sales and is valid only as
// long as that vector is unchanged.
const NamedSales* unknownDepartment(const LedgerWeek& week, const std::vector<NamedSales>& sales) {
  for (const NamedSales& entry : sales) {
    bool known = false;
    for (const LedgerDepartment& d : week.departments)
      known = known || sameNoCase(d.name, entry.department);
    for (const LedgerEmployee& e : week.employees)
      known = known || sameNoCase(e.department, entry.department);
    if (!known) return &entry;
  }
  return nullptr;
}

bool applySales(LedgerWeek& week, const std::vector<NamedSales>& sales, std::string& why) {
  std::int64_t total = 0;
  // Clears what an earlier call left, so sales are replaced, not added up; a department without an
  // entry stays unset, which differs from zero.
  for (LedgerDepartment& d : week.departments) d.salesCents.reset();
  for (const NamedSales& entry : sales) {
    // The total takes each entry, even one that fits no department row, such as a name found only
    // on employees. The week's total can therefore exceed the sum over its departments.
    if (!addCents(total, entry.cents)) {
      why = kTooLarge;
      return false;
    }
    for (LedgerDepartment& d : week.departments) {
      if (!sameNoCase(d.name, entry.department)) continue;
      // Entries for the same department add up: 1000 and then 250 cents give 1250.
      std::int64_t sum = d.salesCents.value_or(0);
      if (!addCents(sum, entry.cents)) {
        why = kTooLarge;
        return false;
      }
      d.salesCents = sum;
      break;  // the program finds a department's record as the first of that name
    }
  }
  // Reached only when no sum failed; an empty list sets the total to 0.
  week.salesCents = total;
  return true;
}
