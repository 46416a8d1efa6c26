// The recorded weeks of a range as one series per store, for a chart: each
// week's payroll, paid hours and overtime hours, as the ledger's weekly
// sums hold them. Read by readLedgerReport's grouping by week (the range
// and store bound as values), so the figures are those of the report's
// rows. Stores in byte order, each store's weeks in date order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ledger/database.h"
#include "ledger/ledger_report.h"

struct SeriesWeek {
  std::string weekStarting;  // YYYY-MM-DD
  std::int64_t payrollCents = 0;
  double paidHours = 0;
  double overtimeHours = 0;
};

struct StoreSeries {
  std::string store;
  std::vector<SeriesWeek> weeks;
};

// false with why (one line) when the database refused the statement.
bool readWeekSeries(Database& db, const ReportRange& range, std::vector<StoreSeries>& series,
                    std::string& why);
