#include "ledger/ledger_report.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "store/compare_no_case.h"

namespace {

// Fewer paid hours than this are the residue of sums, no hours.
constexpr double kNoHours = 0.001;

// The WHERE clause of the range over one table's week_starting and store,
// its values appended to values and numbered after them.
std::string rangeCondition(const ReportRange& range, std::vector<SqlValue>& values) {
  std::vector<std::string> conditions;
  const auto bind = [&](const char* test, const std::string& value) {
    values.emplace_back(value);
    conditions.push_back(std::string(test) + " $" + std::to_string(values.size()));
  };
  if (!range.from.empty()) bind("week_starting >=", range.from);
  if (!range.to.empty()) bind("week_starting <=", range.to);
  if (!range.store.empty()) bind("store =", range.store);
  std::string where;
  for (const std::string& condition : conditions)
    where += (where.empty() ? " WHERE " : " AND ") + condition;
  return where;
}

// Every statement gives the same columns: store, key, payroll number, the
// five hour kinds, paid hours, wages in cents, weeks, sales in cents and
// the paid hours of the weeks with sales.
constexpr const char* kHourSums =
    "SUM(regular), SUM(overtime), SUM(sick), SUM(vacation), SUM(other), SUM(paid_hours)";

std::string employeeSql(const std::string& where) {
  return std::string("SELECT store, name, payroll_number, ") + kHourSums +
         ", SUM(wages_cents), COUNT(DISTINCT week_starting), NULL, NULL FROM ledger_employees" +
         where + " GROUP BY store, payroll_number, name";
}

// A department's hours are its employees'; its sales are the department
// record's of the same week, and count towards sales per hour only with
// that week's hours. Names are matched without regard to case, as the
// store's compareNoCase matches them (for A to Z; LOWER folds at least
// those on every engine); the key is the folded name, which
// departmentNames turns back into one the employees carry. Every record of
// one name carries the same sales, so MAX takes them once.
std::string departmentSql(const std::string& where) {
  return std::string(
             "WITH weekly AS (SELECT store, week_starting, LOWER(department) AS folded, "
             "SUM(regular) AS regular, SUM(overtime) AS overtime, "
             "SUM(sick) AS sick, SUM(vacation) AS vacation, SUM(other) AS other, "
             "SUM(paid_hours) AS paid_hours, SUM(wages_cents) AS wages_cents "
             "FROM ledger_employees") +
         where +
         " GROUP BY store, week_starting, LOWER(department)), "
         "sales AS (SELECT store, week_starting, LOWER(name) AS folded, "
         "MAX(sales_cents) AS sales_cents FROM ledger_departments" +
         where +
         " GROUP BY store, week_starting, LOWER(name)) "
         "SELECT w.store, w.folded, '', SUM(w.regular), SUM(w.overtime), SUM(w.sick), "
         "SUM(w.vacation), SUM(w.other), SUM(w.paid_hours), SUM(w.wages_cents), COUNT(*), "
         "SUM(s.sales_cents), SUM(CASE WHEN s.sales_cents IS NOT NULL THEN w.paid_hours END) "
         "FROM weekly w LEFT JOIN sales s ON s.store = w.store AND "
         "s.week_starting = w.week_starting AND s.folded = w.folded "
         "GROUP BY w.store, w.folded";
}

// The names under each folded department name, of which the report shows
// the first in byte order: the same on every engine, whatever its
// collation.
std::string departmentNamesSql(const std::string& where) {
  return "SELECT DISTINCT store, LOWER(department), department FROM ledger_employees" + where;
}

bool nameDepartments(Database& db, const ReportRange& range, std::vector<ReportRow>& rows,
                     std::string& why) {
  std::vector<SqlValue> values;
  const std::string where = rangeCondition(range, values);
  std::map<std::pair<std::string, std::string>, std::string> names;
  const bool read = db.run(departmentNamesSql(where), values, why, [&](const SqlRow& row) {
    const auto [at, made] = names.try_emplace({row.text(0), row.text(1)}, row.text(2));
    if (!made && row.text(2) < at->second) at->second = row.text(2);
  });
  if (!read) return false;
  for (ReportRow& row : rows) {
    const auto name = names.find({row.store, row.key});
    if (name != names.end()) row.key = name->second;
  }
  return true;
}

std::string weekSql(const std::string& where, bool byWeek) {
  const std::string keys = byWeek ? "store, week_starting" : "store";
  return "SELECT " + keys + (byWeek ? ", ''" : ", '', ''") + ", " + kHourSums +
         ", SUM(payroll_cents), COUNT(*), NULL, NULL FROM ledger_weeks" + where + " GROUP BY " +
         keys;
}

// The totals: every week of the range once, its sales where it has them,
// and the range's first and last week.
std::string totalSql(const std::string& where) {
  return std::string("SELECT ") + kHourSums +
         ", SUM(payroll_cents), COUNT(*), SUM(sales_cents), "
         "SUM(CASE WHEN sales_cents IS NOT NULL THEN paid_hours END), MIN(week_starting), "
         "MAX(week_starting) FROM ledger_weeks" +
         where;
}

double realOrZero(const SqlRow& row, int column) {
  return row.isNull(column) ? 0 : row.real(column);
}

std::int64_t integerOrZero(const SqlRow& row, int column) {
  return row.isNull(column) ? 0 : row.integer(column);
}

// The sums from column `first` on: hours, paid hours, wages, weeks, sales,
// sales hours.
ReportSums sumsAt(const SqlRow& row, int first) {
  ReportSums sums;
  double* hours[] = {&sums.regular,  &sums.overtime, &sums.sick,
                     &sums.vacation, &sums.other,    &sums.paidHours};
  for (double* value : hours) *value = realOrZero(row, first++);
  sums.wagesCents = integerOrZero(row, first++);
  sums.weeks = integerOrZero(row, first++);
  sums.hasSales = !row.isNull(first);
  sums.salesCents = integerOrZero(row, first++);
  sums.salesHours = realOrZero(row, first);
  return sums;
}

int compareText(const std::string& a, const std::string& b) {
  return compareNoCase(a.c_str(), b.c_str(), std::max(a.size(), b.size()) + 1);
}

bool rowBefore(const ReportRow& a, const ReportRow& b) {
  if (a.store != b.store) return a.store < b.store;
  const int byKey = compareText(a.key, b.key);
  if (byKey != 0) return byKey < 0;
  return std::tie(a.key, a.payrollNumber) < std::tie(b.key, b.payrollNumber);
}

}  // namespace

bool overtimePercent(const ReportSums& sums, double& percent) {
  if (std::abs(sums.paidHours) < kNoHours) return false;
  percent = 100 * sums.overtime / sums.paidHours;
  return true;
}

bool salesPerHour(const ReportSums& sums, double& perHour) {
  if (!sums.hasSales || std::abs(sums.salesHours) < kNoHours) return false;
  perHour = static_cast<double>(sums.salesCents) / 100 / sums.salesHours;
  return true;
}

ReportStatement reportStatement(ReportGrouping by, const ReportRange& range) {
  ReportStatement statement;
  const std::string where = rangeCondition(range, statement.values);
  switch (by) {
    case ReportGrouping::kEmployee:
      statement.sql = employeeSql(where);
      break;
    case ReportGrouping::kDepartment:
      statement.sql = departmentSql(where);
      break;
    case ReportGrouping::kWeek:
    case ReportGrouping::kStore:
      statement.sql = weekSql(where, by == ReportGrouping::kWeek);
      break;
  }
  return statement;
}

bool readLedgerReport(Database& db, ReportGrouping by, const ReportRange& range,
                      LedgerReport& report, std::string& why) {
  report = LedgerReport{};
  const ReportStatement grouped = reportStatement(by, range);
  const bool rowsRead = db.run(grouped.sql, grouped.values, why, [&](const SqlRow& row) {
    report.rows.push_back(ReportRow{row.text(0), row.text(1), row.text(2), sumsAt(row, 3)});
  });
  if (!rowsRead) return false;
  if (by == ReportGrouping::kDepartment && !nameDepartments(db, range, report.rows, why))
    return false;
  std::sort(report.rows.begin(), report.rows.end(), rowBefore);

  std::vector<SqlValue> values;
  const std::string where = rangeCondition(range, values);
  return db.run(totalSql(where), values, why, [&](const SqlRow& row) {
    report.total = sumsAt(row, 0);
    if (!row.isNull(10)) report.firstWeek = row.text(10);
    if (!row.isNull(11)) report.lastWeek = row.text(11);
  });
}
