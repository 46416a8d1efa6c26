// The payroll rules on the records, for the editors, the dispatcher, the
// reports and any tool that must arrive at the same figures: the booking of
// a week's hours with the split at 40 regular hours, the department totals
// that follow each change of a shift, the planned weeks, an employee's
// wages and the running totals of the weekly report, and the clearing of
// the week's hours and of the schedules.
//
// Hours and money are 32-bit floats worked in double precision. Every value
// that is kept (a record field, a running total, a shift's length) is
// rounded to 32 bits at each step, in the order documented here, so the
// results are the same to the bit wherever they are computed.
#pragma once

#include "store/records.h"

// The regular hours of a week; hours beyond them are overtime.
inline constexpr float kRegularWeek = 40;

// Overtime is paid at this multiple of the base rate.
inline constexpr double kOvertimeFactor = 1.5;

// total + amount in double precision, rounded to 32 bits: one step of a
// running total.
float addStored(float total, double amount);

// The four amounts of one booking of the hours editor.
struct HoursBooking {
  float worked;
  float sick;
  float vacation;
  float other;
};

// Books the amounts into the record's week. worked is added to regularHours
// first; when that stored sum is above 40 (strictly), its excess over 40 is
// added to overtimeHours and regularHours becomes exactly 40. Overtime is
// never reduced: negative hours worked lower only the regular hours. A
// record whose regular hours already lie above 40 loses the excess to
// overtime even for 0 hours worked. sick, vacation and other are added to
// their totals as they are, negative or not.
void bookHours(EmployeeRecord& record, const HoursBooking& booking);

// shiftLength rounded to 32 bits: a shift's length wherever it is kept.
float storedShiftLength(const ShiftTime& shift);

// Makes entered the employee's shift of day (0 Sunday to 6 Saturday) and
// moves the department's totals with it: the old shift's stored length is
// taken out of dayHours[day] and, times baseRate, out of payroll; then the
// new shift's is put in the same way. The totals are never recomputed from
// the employees, so entering the same shift again leaves them as they were
// but for float precision.
void replaceShift(EmployeeRecord& employee, int day, const ShiftTime& entered,
                  DepartmentRecord& department);

// The department's planned week: dayHours added Sunday to Saturday.
float departmentWeekHours(const DepartmentRecord& department);

// The employee's planned week: the lengths of the seven shifts, Sunday to
// Saturday, each added unrounded to the stored running total. A shift that
// ends before it starts counts negative.
float plannedWeekHours(const EmployeeRecord& employee);

// True when the employee's planned week is more than 40 hours (strictly).
bool plansOvertime(const EmployeeRecord& employee);

// baseRate × regularHours + (baseRate × 1.5) × overtimeHours, rounded to 32
// bits. Sick, vacation and other hours are not paid.
float employeeWages(const EmployeeRecord& employee);

// The running values of the weekly report. A department run is opened with
// its sales, takes every employee of the run and is closed; the store
// totals grow with every employee and every closed run.
struct WeeklyTotals {
  float departmentSales = 0, departmentPayroll = 0, departmentHours = 0;
  float storePayroll = 0, storeSales = 0, storeHours = 0;
};

// Sets the department's payroll and hours to 0 and its sales to sales.
void startDepartment(WeeklyTotals& totals, float sales);

// Adds the employee's wages to the store's and the department's payroll,
// and regularHours + overtimeHours to the department's and the store's
// hours. Gives the wages.
float addEmployeeWages(WeeklyTotals& totals, const EmployeeRecord& employee);

// Adds the department's sales to the store's.
void endDepartment(WeeklyTotals& totals);

// sales ÷ hours in double precision, unrounded; hours must not be 0.
double salesPerHour(float sales, float hours);

// Sets the five hour fields of every employee to 0; nothing else changes.
// The employee cursor ends on the last record.
void clearWeekHours();

// Gives every employee seven all-zero shifts and an empty lastChanged, and
// frees every department record with its totals. Employment, hours and
// base rate stay. The employee cursor ends on the last record.
void clearSchedules();
