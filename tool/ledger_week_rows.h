// A store's current week as ledger rows (ledger/ledger_week.h), from its
// employee and department records. The figures are the week's of
// store/week.h, as the hours, schedule and departments exports write them:
// each employee's wages_cents is the amount weekly.rpt prints for them,
// cents taken from the same two-decimal text; base rates and planned wages
// likewise. Texts are converted from code page 437 to UTF-8. The week's
// sums are over its employees: the hours added in double precision, the
// payroll the sum of the employees' cents (so it may differ by a cent from
// weekly.rpt's 32-bit running total).
#pragma once

#include <string>
#include <vector>

#include "ledger/ledger_week.h"
#include "store/records.h"
#include "store/week.h"
#include "tool/sales_option.h"

// Fills every row and sum but store, weekStarting, recordedAt and sales.
// False with why when a figure is not a finite number or an amount beyond
// 64-bit cents (a damaged store: payrota-tool check names it).
bool buildLedgerWeek(const std::vector<EmployeeRecord>& employees,
                     const std::vector<DepartmentRecord>& departments, const WeekFigures& figures,
                     LedgerWeek& week, std::string& why);

// The typed department that names neither a department record nor an
// employee's department (by compareNoCase), or null when every one does.
const NamedSales* unknownDepartment(const LedgerWeek& week, const std::vector<NamedSales>& sales);

// Gives the week sales: each department record the sum of the sales whose
// name is its own by compareNoCase (the first record of a name, as the
// program finds it; none: no sales), the week the sum of them all. False when a sum leaves the
// range of 64-bit cents.
bool applySales(LedgerWeek& week, const std::vector<NamedSales>& sales, std::string& why);
