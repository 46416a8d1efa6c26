/*
 * Folds the flat weekly report rows into one series per store in a single pass.
 */
#include "ledger/ledger_week_series.h"

bool readWeekSeries(Database& db, const ReportRange& range, std::vector<StoreSeries>& series,
                    std::string& why) {
  series.clear();
  LedgerReport report;
  if (!readLedgerReport(db, ReportGrouping::kWeek, range, report, why)) return false;
  for (const ReportRow& row : report.rows) {
    // Rows arrive sorted by store, so comparing with the last series is enough; unsorted rows
    // would split a store.
    if (series.empty() || series.back().store != row.store) series.push_back({row.store, {}});
    series.back().weeks.push_back(
        {row.key, row.sums.wagesCents, row.sums.paidHours, row.sums.overtime});
  }
  return true;
}
