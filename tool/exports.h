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
#pragma once

#include <vector>

#include "store/records.h"
#include "tool/table.h"

Table employeesTable(const std::vector<EmployeeRecord>& employees);

// With totals the table gains a first column "row": "employee" for each
// employee, "department" for the line that closes each department run of
// the weekly report (adjacent records whose departments are equal by
// compareNoCase, named as its first record) and "store" for the last line.
// Totals rows hold the sums of the hour columns, the run's or the store's
// paid hours and pay roll as the weekly report adds them up, and no name,
// pay roll number or base rate.
Table hoursTable(const std::vector<EmployeeRecord>& employees, bool withTotals);

Table scheduleTable(const std::vector<EmployeeRecord>& employees);

Table departmentsTable(const std::vector<DepartmentRecord>& departments);
