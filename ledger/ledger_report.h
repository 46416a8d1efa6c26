// The sums of the ledger's recorded weeks over a range of weeks: the five
// hour kinds, paid hours, wages and the weeks counted, per employee,
// department, week or store, and over them all. The database adds them up
// (GROUP BY, the range and the store bound as values); money stays whole
// cents. Rows come in a fixed order whatever the engine's collation: by
// store (byte order), then name or department (store/compare_no_case.h)
// and payroll number, or week. Nothing is written.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ledger/database.h"

enum class ReportGrouping { kEmployee, kDepartment, kWeek, kStore };

// Which weeks are summed. from and to are YYYY-MM-DD and bound the week's
// Sunday (week_starting) inclusively; empty leaves that end open. store
// empty: every store.
struct ReportRange {
  std::string from, to;
  std::string store;
};

struct ReportSums {
  double regular = 0, overtime = 0, sick = 0, vacation = 0, other = 0;
  double paidHours = 0;
  std::int64_t wagesCents = 0;
  // The weeks that have a part in the sums (for an employee: the weeks
  // they were on the list).
  std::int64_t weeks = 0;
  // Filled by department and in the totals: the sales of the weeks that
  // were recorded with sales, and the paid hours of those weeks alone.
  bool hasSales = false;
  std::int64_t salesCents = 0;
  double salesHours = 0;
};

struct ReportRow {
  std::string store;
  // The employee's name, the department, or the week's Sunday; empty by
  // store.
  std::string key;
  std::string payrollNumber;  // by employee only
  ReportSums sums;
};

struct LedgerReport {
  std::vector<ReportRow> rows;
  ReportSums total;
  // The first and last week_starting summed; empty when none was.
  std::string firstWeek, lastWeek;
};

// Overtime as a percentage of paid hours; false when there are no paid
// hours (below 0.001).
bool overtimePercent(const ReportSums& sums, double& percent);
// Sales per paid hour of the weeks with sales, in money; false without
// sales or without paid hours in those weeks.
bool salesPerHour(const ReportSums& sums, double& perHour);

// The grouped statement and its bound values, as readLedgerReport runs
// them (the benchmark runs them alone).
struct ReportStatement {
  std::string sql;
  std::vector<SqlValue> values;
};
ReportStatement reportStatement(ReportGrouping by, const ReportRange& range);

// Fills report from the tables of schema version 1; false with why (one
// line) when the database refused a statement.
bool readLedgerReport(Database& db, ReportGrouping by, const ReportRange& range,
                      LedgerReport& report, std::string& why);
