// The four exports of a store as tables, one row per record (per shift for
// the schedule), in file order. Every wage and total comes from the payroll
// rules of store/payroll.h, so the figures equal those of weekly.rpt.
//
// employees:   department, name, payroll_number, base_rate, employment
//              ("full", "part" or "" while not set), last_changed (as
//              stored, MM/DD/YY)
// hours:       department, name, payroll_number, base_rate, regular,
//              overtime, sick, vacation, other, paid_hours (regular plus
//              overtime, the weekly report's "Hours"), wages
// schedule:    department, name, payroll_number, day, start, end, hours:
//              one row per employee and day with a shift (not all zero),
//              the times as stored, hours as the schedule report counts them
// departments: name, sunday ... saturday (planned hours), week, payroll
//
// Given the week's Sunday (--week-starting), hours and schedule end in two
// more columns, period_start and period_end: the Sunday and the Saturday
// of the week as YYYY-MM-DD on every row; the schedule also gains a date
// column after day, the date of the schedule's day (a shift that starts
// past 24:00 keeps its day's date, as its start and end stay as stored).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "store/records.h"
#include "tool/calendar_date.h"
#include "tool/table.h"

Table employeesTable(const std::vector<EmployeeRecord>& employees);

// With totals the table gains a first column "row": "employee" for each
// employee, "department" for the line that closes each department run of
// the weekly report (adjacent records whose departments are equal by
// compareNoCase, named as its first record) and "store" for the last line.
// Totals rows hold the sums of the hour columns, the run's or the store's
// paid hours and pay roll as the weekly report adds them up, and no name,
// pay roll number or base rate.
Table hoursTable(const std::vector<EmployeeRecord>& employees, bool withTotals,
                 const std::optional<CalendarDate>& sunday = {});

Table scheduleTable(const std::vector<EmployeeRecord>& employees,
                    const std::optional<CalendarDate>& sunday = {});

Table departmentsTable(const std::vector<DepartmentRecord>& departments);

// The first money or hours cell of the table that is not a finite number,
// as the line that refuses the export: "<who>: <column> is nan, not a
// finite number; nothing written", who an employee "Name (pay roll N)",
// a totals row "the totals of department D" or "the store's totals", or
// "department D" of the departments export. Empty when every one is.
std::string nonFiniteProblem(const Table& table);

// The warning of an employee list that is not in department and name
// order (store/employee_order.h), as a file the program did not save has
// it: how many records are out of order and the first one; the export
// keeps the file's order. Empty for a list in order.
std::string outOfOrderWarning(const std::vector<EmployeeRecord>& employees,
                              const std::string& path);
