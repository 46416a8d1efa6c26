// The text forms of `ledger weeks` and `ledger report`, for a terminal of
// 80 columns: no line is longer than 79 characters while the figures fit
// their columns (hours and money up to 99999999.99 in the report, 9999999.99
// in the list of weeks; a wider figure pushes the rest of its line right).
// Names longer than their column are cut at a character, never wrapped;
// the CSV and JSON forms carry them whole. Money is printed from whole
// cents, hours with two decimals as the exports print them.
//
// weeks: one line per week under a header,
//   Store        Week       Staff Paid hours    Payroll      Sales Recorded
// store 12 characters, recorded as "YYYY-MM-DD HH:MM" (UTC); sales blank
// for a week recorded without them.
//
// report: a title line, a header of two lines, then two lines per row:
// the first names it (name and payroll number, department, week or store)
// and holds weeks, overtime share (percent of paid hours) and wages, by
// department also sales and sales per hour; the second, indented, holds
// the five hour kinds and paid hours. Rows of one store follow a line with
// its name; the totals come last, after an empty line.
#pragma once

#include <string>
#include <vector>

#include "ledger/ledger_report.h"
#include "ledger/ledger_weeks_list.h"

std::string weeksText(const std::vector<RecordedWeek>& weeks);
std::string reportText(const LedgerReport& report, ReportGrouping by);

// The text cut to at most width characters (UTF-8) and padded with blanks
// to width.
std::string fitText(const std::string& text, std::size_t width);
