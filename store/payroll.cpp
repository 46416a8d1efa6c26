/*
 * Keeps the week's figures: hours booked per employee, planned hours and pay per department, and
 * the running sums of a weekly report. Sums that are kept pass through addStored, which rounds to
 * float at each step, so the order of additions is part of the result. Report totals live in a
 * WeeklyTotals that the caller passes through startDepartment, addEmployeeWages for each employee,
 * then endDepartment. The two clearing functions walk the shared employee list and move its
 * cursor.
 */
#include "store/payroll.h"

#include "store/lists.h"
#include "store/shift_length.h"

namespace {

// Runs change on every employee record, first to last; the cursor follows
// and ends on the last record.
template <typename Change>
void changeEveryEmployee(Change change) {
  rewindEmployees();
  for (EmployeeRecord* record = currentEmployee; record; record = record->next) {
    change(*record);
    // Set inside the loop, so an empty list leaves the cursor null; change must not unlink the
    // record, as its next link is read afterwards.
    currentEmployee = record;
  }
}

// Adds length hours of the employee's rate to the day's hours and the payroll.
void addShiftToTotals(DepartmentRecord& department, int day, double length, double rate) {
  department.dayHours[day] = addStored(department.dayHours[day], length);
  department.payroll = addStored(department.payroll, length * rate);
}

}  // namespace

float addStored(float total, double amount) {
  return static_cast<float>(static_cast<double>(total) + amount);
}

void bookHours(EmployeeRecord& record, const HoursBooking& booking) {
  float regular = addStored(record.regularHours, booking.worked);
  float overtime = record.overtimeHours;
  // With 38 regular hours and 5 worked, regular is 43: overtime grows by 3 and regular becomes 40.
  if (regular > kRegularWeek) {
    overtime = addStored(overtime, static_cast<double>(regular) - kRegularWeek);
    regular = kRegularWeek;
  }
  record.regularHours = regular;
  record.overtimeHours = overtime;
  record.sickHours = addStored(record.sickHours, booking.sick);
  record.vacationHours = addStored(record.vacationHours, booking.vacation);
  record.otherHours = addStored(record.otherHours, booking.other);
}

float storedShiftLength(const ShiftTime& shift) { return static_cast<float>(shiftLength(shift)); }

void replaceShift(EmployeeRecord& employee, int day, const ShiftTime& entered,
                  DepartmentRecord& department) {
  const double rate = employee.baseRate;
  ShiftTime& shift = employee.schedule[day];
  // The old length must come out before the assignment below, because shift refers to the record's
  // own entry and its old times are then gone.
  addShiftToTotals(department, day, -static_cast<double>(storedShiftLength(shift)), rate);
  shift = entered;
  addShiftToTotals(department, day, storedShiftLength(shift), rate);
}

float departmentWeekHours(const DepartmentRecord& department) {
  float week = 0;
  for (const float hours : department.dayHours) week = addStored(week, hours);
  return week;
}

float plannedWeekHours(const EmployeeRecord& employee) {
  float week = 0;
  for (const ShiftTime& shift : employee.schedule) week = addStored(week, shiftLength(shift));
  return week;
}

bool plansOvertime(const EmployeeRecord& employee) {
  return plannedWeekHours(employee) > kRegularWeek;
}

float employeeWages(const EmployeeRecord& employee) {
  const double rate = employee.baseRate;
  // At rate 10 with 40 regular and 2 overtime hours this gives 400 + 15 × 2 = 430.
  return static_cast<float>(rate * employee.regularHours +
                            (rate * kOvertimeFactor) * employee.overtimeHours);
}

void startDepartment(WeeklyTotals& totals, float sales) {
  totals.departmentPayroll = 0;
  totals.departmentHours = 0;
  totals.departmentSales = sales;
}

float addEmployeeWages(WeeklyTotals& totals, const EmployeeRecord& employee) {
  const float wages = employeeWages(employee);
  // The cast makes the addition run in double, so the sum is rounded only when addStored keeps it.
  const double hours = static_cast<double>(employee.regularHours) + employee.overtimeHours;
  totals.storePayroll = addStored(totals.storePayroll, wages);
  totals.departmentPayroll = addStored(totals.departmentPayroll, wages);
  totals.departmentHours = addStored(totals.departmentHours, hours);
  totals.storeHours = addStored(totals.storeHours, hours);
  return wages;
}

void endDepartment(WeeklyTotals& totals) {
  // Call once per run: a second call would count the same sales twice.
  totals.storeSales = addStored(totals.storeSales, totals.departmentSales);
}

double salesPerHour(float sales, float hours) { return static_cast<double>(sales) / hours; }

void clearWeekHours() {
  changeEveryEmployee([](EmployeeRecord& record) {
    record.regularHours = 0;
    record.overtimeHours = 0;
    record.sickHours = 0;
    record.vacationHours = 0;
    record.otherHours = 0;
  });
}

void clearSchedules() {
  changeEveryEmployee([](EmployeeRecord& record) {
    for (ShiftTime& shift : record.schedule) shift = ShiftTime{};
    record.lastChanged[0] = 0;
  });
  // replaceShift only adjusts totals by differences, so totals kept past this point would still
  // hold the cleared shifts.
  releaseDepartments();
}
