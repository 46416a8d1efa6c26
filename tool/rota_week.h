// The week's rota as it is printed, worked out from the records alone:
// the departments in rota order, each with its employees' rows and its
// plan, every shift as minutes from its day's 00:00 with its text and
// whether it can be drawn, and the sums the page shows. Nothing is drawn
// here and nothing changes.
//
// Departments are equal by compareNoCase. Each department takes all its
// employees in list order, the departments in the order their first
// employee appears; then every department record without employees
// follows in file order with no rows. A shift past 24:00 ends on the next
// day. The day sums add every shift's stored length (store/payroll.h) to a
// 32-bit running total in list order, as the schedule editor moves its
// department's dayHours, so they match a plan kept by the program.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "store/records.h"
#include "tool/calendar_date.h"

struct RotaShift {
  bool present = false;  // not all zeros: the day is not off
  // Clock times the editor can enter and an end after the start: drawn
  // as a bar. Otherwise only the text is shown, marked invalid.
  bool valid = false;
  int start = 0;  // minutes from the day's 00:00
  int end = 0;    // the same; past 24 * 60 on the next day
  // "09:00–17:30", "22:00–02:00 +1" for an end on the next day; an
  // invalid shift's times as stored.
  std::string text;
};

struct RotaRow {
  std::string name;     // UTF-8
  char employment = 0;  // 'F', 'P' or as stored
  RotaShift shifts[7];
  float plannedHours = 0;  // plannedWeekHours
  bool overForty = false;  // plansOvertime
};

struct RotaDepartment {
  std::string name;         // UTF-8, as its first employee (or its record) has it
  bool planKnown = false;   // a department record names it
  float planned[7] = {};    // the record's dayHours
  float plannedWeek = 0;    // departmentWeekHours
  float wageCost = 0;       // the record's payroll
  float scheduled[7] = {};  // the day sums of the rows' shifts
  float scheduledWeek = 0;  // the seven day sums added in order
  std::vector<RotaRow> rows;
};

struct RotaWeek {
  std::vector<RotaDepartment> departments;
  // One line per shift that is not valid, in list order:
  // "Ann Baker (Bakery), Monday 17:00-09:00 ends before it starts".
  std::vector<std::string> warnings;
};

// The rota of the employees and department records; with department set
// (UTF-8, compareNoCase) only that department, and none when no employee
// or record has it.
RotaWeek buildRotaWeek(const std::vector<EmployeeRecord>& employees,
                       const std::vector<DepartmentRecord>& departments,
                       const std::optional<std::string>& department);

// "Sunday 20 Dec – Saturday 26 Dec 2026", the year on both ends when the
// week crosses into the next ("Sunday 27 Dec 2026 – Saturday 2 Jan 2027").
std::string rotaWeekText(const CalendarDate& sunday);
// "Sun 20 Dec": the heading of day (0 Sunday) of the week.
std::string rotaDayText(const CalendarDate& sunday, int day);
