/*
 * Fills the employee and department lists from a constant table with one row per employee. Each
 * row becomes a new record that gets its texts and rate, joins the employee list, has its hours
 * booked and then its seven days planned into its department's totals. Planning goes through the
 * shared currentEmployee and currentDepartment, so one row is finished before the next begins. The
 * table holds inputs alone; the totals come out of the payroll calls.
 */
#include "tools/demo_week.h"

#include <new>
#include <string>

#include "base/clock.h"
#include "store/lists.h"
#include "store/payroll.h"
#include "store/text_field.h"

namespace {

constexpr ShiftTime kOff{};
// The figures are start hour, start minute, end hour, end minute: this one is 06:00 to 14:30.
constexpr ShiftTime kEarly{6, 0, 14, 30};
constexpr ShiftTime kDay{9, 0, 17, 30};
constexpr ShiftTime kLate{14, 0, 22, 0};
constexpr ShiftTime kMorning{8, 0, 12, 0};
constexpr ShiftTime kEvening{17, 0, 21, 0};
// Hours count on past 24 so that the end stays after the start: 26 - 22 gives 4 hours, where an
// end of 2 would lie before the start.
constexpr ShiftTime kNight{22, 0, 26, 0};  // ends at 02:00 the next morning

struct DemoEmployee {
  const char* department;
  const char* name;
  const char* payrollNumber;
  float baseRate;
  char employment;
  // The first figure is the hours worked: 44 in the first row is 4 more than 40, and those 4
  // become overtime.
  HoursBooking booked;
  // Indexed by day like the record's schedule, with 0 the first day of the week; a day off still
  // needs its kOff to keep the later days in place.
  ShiftTime week[7];
};

// Booked hours as one entry each; more than 40 worked becomes overtime.
// One employee in two lines reads as a staff list: kept out of the layout.
// clang-format off
constexpr DemoEmployee kStaff[] = {
    {"Bakery", "Alvarez, Maria", "1001", 14.50f, 'F', {44, 0, 0, 0},
     {kOff, kEarly, kEarly, kEarly, kEarly, kEarly, kOff}},
    {"Bakery", "Brooks, Tom", "1002", 11.25f, 'P', {18, 4, 0, 0},
     {kEarly, kOff, kOff, kMorning, kOff, kMorning, kEarly}},
    {"Bakery", "Chen, Li", "1003", 16.00f, 'F', {40, 0, 0, 1.5f},
     {kEarly, kEarly, kOff, kOff, kEarly, kEarly, kEarly}},
    {"Bakery", "Dawson, Kim", "1004", 12.75f, 'P', {22.5f, 0, 0, 0},
     {kOff, kMorning, kMorning, kOff, kMorning, kOff, kMorning}},
    {"Bakery", "Engel, Rudi", "1005", 18.40f, 'F', {47.5f, 0, 0, 0},
     {kDay, kOff, kDay, kDay, kDay, kDay, kOff}},
    {"Bakery", "Farrow, Jess", "1006", 10.80f, 'P', {12, 0, 8, 0},
     {kOff, kOff, kEvening, kOff, kEvening, kOff, kEvening}},
    {"Deli", "Dubois, Claire", "2001", 15.20f, 'F', {32, 8, 0, 0},
     {kDay, kDay, kDay, kOff, kOff, kDay, kDay}},
    {"Deli", "Evans, Sam", "2002", 11.00f, 'P', {16, 0, 0, 0},
     {kOff, kEvening, kOff, kEvening, kOff, kEvening, kEvening}},
    {"Deli", "Fischer, Anna", "2003", 12.60f, 'P', {28, 0, 0, 2},
     {kLate, kOff, kLate, kOff, kLate, kOff, kLate}},
    {"Deli", "Gupta, Ravi", "2004", 17.30f, 'F', {42.25f, 0, 0, 0},
     {kOff, kLate, kLate, kLate, kLate, kLate, kOff}},
    {"Deli", "Hale, Nora", "2005", 13.10f, 'F', {24, 0, 16, 0},
     {kDay, kOff, kOff, kDay, kDay, kDay, kDay}},
    {"Deli", "Ito, Ken", "2006", 10.90f, 'P', {20, 0, 0, 0},
     {kMorning, kMorning, kOff, kMorning, kOff, kMorning, kMorning}},
    {"Grocery", "Jensen, Kari", "3001", 16.75f, 'F', {40, 0, 0, 0},
     {kEarly, kEarly, kEarly, kOff, kOff, kEarly, kEarly}},
    {"Grocery", "Kowalski, Piotr", "3002", 19.50f, 'F', {45, 0, 0, 0},
     {kNight, kNight, kNight, kNight, kNight, kOff, kOff}},
    {"Grocery", "Larsen, Ida", "3003", 12.20f, 'P', {24, 0, 0, 0},
     {kOff, kOff, kNight, kNight, kNight, kNight, kNight}},
    {"Grocery", "Mbeki, Thabo", "3004", 14.00f, 'F', {38, 0, 0, 0},
     {kLate, kLate, kOff, kOff, kLate, kLate, kLate}},
    {"Grocery", "Novak, Eva", "3005", 11.60f, 'P', {15.5f, 0, 0, 0},
     {kEvening, kOff, kEvening, kOff, kEvening, kOff, kOff}},
    {"Grocery", "Okafor, Chidi", "3006", 13.45f, 'F', {40, 0, 0, 4},
     {kDay, kDay, kOff, kDay, kDay, kOff, kDay}},
    {"Grocery", "Petit, Luc", "3007", 10.50f, 'P', {20, 0, 0, 0},
     {kMorning, kOff, kMorning, kMorning, kOff, kMorning, kMorning}},
    {"Grocery", "Quinn, Aoife", "3008", 15.80f, 'F', {0, 0, 40, 0},
     {kOff, kOff, kOff, kOff, kOff, kOff, kOff}},
    {"Meat", "Garcia, Jose", "4001", 21.00f, 'F', {46, 0, 0, 0},
     {kOff, kDay, kDay, kDay, kDay, kDay, kDay}},
    {"Meat", "Hughes, Ellen", "4002", 18.25f, 'F', {40, 0, 0, 0},
     {kEarly, kEarly, kEarly, kEarly, kOff, kOff, kEarly}},
    {"Meat", "Ruiz, Pablo", "4003", 13.90f, 'P', {24, 0, 0, 0},
     {kLate, kOff, kOff, kLate, kOff, kLate, kOff}},
    {"Meat", "Schmidt, Hanna", "4004", 16.40f, 'F', {32, 0, 8, 0},
     {kDay, kOff, kDay, kOff, kDay, kDay, kOff}},
    {"Meat", "Tanaka, Yui", "4005", 12.30f, 'P', {16, 0, 0, 0},
     {kOff, kMorning, kOff, kMorning, kMorning, kOff, kMorning}},
    {"Meat", "Urban, Felix", "4006", 14.85f, 'F', {41.5f, 0, 0, 0},
     {kLate, kLate, kLate, kOff, kLate, kOff, kLate}},
    {"Produce", "Varga, Zsofia", "5001", 15.60f, 'F', {40, 0, 0, 0},
     {kEarly, kOff, kEarly, kEarly, kEarly, kOff, kEarly}},
    {"Produce", "Walsh, Liam", "5002", 11.40f, 'P', {19, 0, 0, 0},
     {kOff, kEvening, kEvening, kOff, kEvening, kEvening, kOff}},
    {"Produce", "Xu, Mei", "5003", 12.95f, 'P', {26, 0, 0, 0},
     {kMorning, kMorning, kOff, kMorning, kMorning, kMorning, kOff}},
    {"Produce", "Young, Abby", "5004", 17.10f, 'F', {43, 0, 0, 0},
     {kOff, kDay, kDay, kDay, kDay, kDay, kOff}},
    {"Produce", "Zeller, Max", "5005", 10.60f, 'P', {14, 0, 0, 0},
     {kEvening, kOff, kOff, kEvening, kOff, kOff, kEvening}},
    {"Produce", "Abbott, Ruth", "5006", 13.70f, 'F', {36, 0, 0, 4},
     {kDay, kDay, kOff, kOff, kDay, kDay, kDay}},
};
// clang-format on

}  // namespace

bool buildDemoWeek() {
  // Taken once before the loop, so every record carries the same date even if midnight passes
  // during the run.
  const std::string changed = dateText(currentTime());
  for (const DemoEmployee& staff : kStaff) {
    // The nothrow form gives null instead of throwing, which turns a failed allocation into the
    // false result; rows linked before it stay in the list.
    auto* record = new (std::nothrow) EmployeeRecord();
    if (!record) return false;
    setField(record->department, staff.department);
    setField(record->name, staff.name);
    setField(record->payrollNumber, staff.payrollNumber);
    // Set before the booking and planning calls, as neither is passed a rate and both have only
    // the record to take it from.
    record->baseRate = staff.baseRate;
    // Department and name must be filled in by now, since the list is ordered by them. Rows need
    // not be sorted: "Abbott, Ruth" is the last Produce row but belongs before "Varga, Zsofia".
    linkEmployeeInOrder(record);
    bookHours(*record, staff.booked);
    // Planned as in the schedule editor: change? y, F or P, each day's shift
    // into the department's totals.
    currentEmployee = record;
    // Takes no argument: it works from currentEmployee and leaves the department in
    // currentDepartment, which the loop below passes on. The record is already in the list, so a
    // failure here does not delete it.
    if (!findOrAddDepartment()) return false;
    setField(record->lastChanged, changed.c_str());
    record->employment = staff.employment;
    // The new record's days are still empty, so each call only adds to the department's totals and
    // has no earlier shift to take off.
    for (int day = 0; day < 7; ++day)
      replaceShift(*record, day, staff.week[day], *currentDepartment);
  }
  return true;
}
