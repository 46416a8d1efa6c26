// The CSV and JSON forms of `ledger weeks` and `ledger report`: one row per
// recorded week or per report row (no totals row), the columns named as
// the hours export names them.
//
// weeks: store, week_starting, employees, paid_hours, payroll, sales
// (empty or null for a week recorded without sales), recorded_at.
// report: store, then name and payroll_number (by employee), department,
// or week_starting (by week), then regular, overtime, sick, vacation,
// other, paid_hours, overtime_percent (of paid hours; empty without paid
// hours), wages, by department sales and sales_per_hour (over the weeks
// with sales; empty when none has any), and weeks.
#pragma once

#include <vector>

#include "ledger/ledger_report.h"
#include "ledger/ledger_weeks_list.h"
#include "tool/table.h"

Table weeksTable(const std::vector<RecordedWeek>& weeks);
Table reportTable(const LedgerReport& report, ReportGrouping by);
