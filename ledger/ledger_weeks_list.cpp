/*
 * Loads ledger_weeks into plain records and sorts them in memory, as the query itself asks for no
 * order.
 */
#include "ledger/ledger_weeks_list.h"

#include <algorithm>
#include <tuple>

bool listRecordedWeeks(Database& db, std::vector<RecordedWeek>& weeks, std::string& why) {
  weeks.clear();
  const bool read = db.run(
      "SELECT store, week_starting, employees, paid_hours, payroll_cents, sales_cents, "
      "recorded_at FROM ledger_weeks",
      {}, why, [&](const SqlRow& row) {
        RecordedWeek week;
        week.store = row.text(0);
        week.weekStarting = row.text(1);
        week.employees = row.integer(2);
        week.paidHours = row.real(3);
        week.payrollCents = row.integer(4);
        week.hasSales = !row.isNull(5);
        // A NULL leaves salesCents at 0, so hasSales must be checked to tell it from recorded
        // sales of zero.
        if (week.hasSales) week.salesCents = row.integer(5);
        week.recordedAt = row.text(6);
        weeks.push_back(std::move(week));
      });
  if (!read) return false;
  std::sort(weeks.begin(), weeks.end(), [](const RecordedWeek& a, const RecordedWeek& b) {
    // Comparing the dates as text gives date order because they are YYYY-MM-DD.
    return std::tie(a.store, a.weekStarting) < std::tie(b.store, b.weekStarting);
  });
  return true;
}
