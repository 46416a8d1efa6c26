// The chart of a ledger report: per store, each recorded week's payroll,
// paid hours and overtime share (overtime hours as a percentage of paid
// hours) as three charts one above the other over the same weeks, a line
// and marker per store (each in its own colour and marker shape, named in
// the legend), weeks along the bottom. Up to eight stores share a chart
// page; more continue on further pages. The figures pages list the same
// figures as text, a line per week and store. Everything stays inside
// kPageMargin.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "drawing/document.h"
#include "drawing/text_painter.h"

struct LedgerChartWeek {
  std::string weekStarting;  // YYYY-MM-DD
  std::int64_t payrollCents = 0;
  double paidHours = 0;
  double overtimeHours = 0;
};

struct LedgerChartStore {
  std::string name;                    // UTF-8
  std::vector<LedgerChartWeek> weeks;  // in date order
};

struct LedgerChart {
  std::string heading;    // "Ledger report"
  std::string rangeText;  // "weeks starting 2026-05-10 to 2026-05-17, all stores"
  std::vector<LedgerChartStore> stores;
};

// The number of chart pages drawLedgerChart draws.
int ledgerChartPages(const LedgerChart& chart);
// The chart pages; false when the document failed.
bool drawLedgerChart(Document& document, TextPainter& painter, const LedgerChart& chart);
// The figures pages: week, store, payroll, paid hours, overtime hours and
// share (percent of paid hours, "-" without paid hours), in the text
// report's figures (text/amount_text.h), two columns of lines a page;
// false when the document failed.
bool drawLedgerFigures(Document& document, TextPainter& painter, const LedgerChart& chart);
