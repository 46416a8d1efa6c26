// The sums of the ledger report and the list of recorded weeks, read from
// weeks written straight into the tables: every grouping, the range's ends,
// the store filter, sales over the weeks that have them, department names
// of two cases, and an order that does not follow the order of insertion.
#include <gtest/gtest.h>

#include <cstdio>

#include "ledger/ledger_report.h"
#include "ledger/ledger_weeks_list.h"
#include "tests/support/postgres_server.h"
#include "tests/support/scratch_directory.h"
#include "tests/tool/recorded_weeks.h"

namespace {

// Two stores; North's weeks inserted out of order, the deli written in two
// cases, and sales on some weeks and departments only.
std::vector<FixtureWeek> fixtureWeeks() {
  return {
      {"South",
       "2026-01-11",
       {{"Deli", "Baker, Anne", "1001", 10, 0, 0, 0, 0, 10000}},
       {{"Deli", std::nullopt}}},
      {"North",
       "2026-01-18",
       {{"Deli", "Baker, Anne", "1001", 40, 10, 0, 0, 1.5, 60000}},
       {{"Deli", std::nullopt}, {"Bakery", std::nullopt}}},
      {"North",
       "2026-01-04",
       {{"Deli", "Baker, Anne", "1001", 40, 5, 0, 0, 0, 50000},
        {"Bakery", "Cole, Ben", "1002", 30, 0, 8, 0, 0, 30000}},
       {{"Deli", 100000}, {"Bakery", std::nullopt}}},
      {"North",
       "2026-01-11",
       {{"Deli", "Baker, Anne", "1001", 38, 0, 0, 2, 0, 38000},
        {"Bakery", "Cole, Ben", "1002", 40, 2.5, 0, 0, 0, 43750},
        {"deli", "Adams, Cara", "1003", 20, 0, 0, 0, 0, 20000}},
       {{"Deli", 50000}, {"Bakery", 20000}}},
  };
}

// store|key|number|regular overtime sick vacation other paid|wages|weeks|
// sales|sales hours ("-" without sales).
std::string sumsText(const ReportSums& s) {
  char text[200];
  std::snprintf(text, sizeof text, "%g %g %g %g %g %g|%lld|%lld|", s.regular, s.overtime, s.sick,
                s.vacation, s.other, s.paidHours, static_cast<long long>(s.wagesCents),
                static_cast<long long>(s.weeks));
  std::string sales = "-";
  if (s.hasSales) {
    char figures[80];
    std::snprintf(figures, sizeof figures, "%lld|%g", static_cast<long long>(s.salesCents),
                  s.salesHours);
    sales = figures;
  }
  return text + sales;
}

std::vector<std::string> rowsText(const LedgerReport& report) {
  std::vector<std::string> rows;
  for (const ReportRow& row : report.rows)
    rows.push_back(row.store + "|" + row.key + "|" + row.payrollNumber + "|" + sumsText(row.sums));
  return rows;
}

// Each test on a SQLite file and on a database of the throwaway PostgreSQL
// server.
class LedgerReportTest : public ::testing::TestWithParam<Engine> {
 protected:
  void SetUp() override {
    std::string url = "sqlite:" + scratch.file("ledger.sqlite"), why;
    if (GetParam() == Engine::kPostgres) url = freshPostgresDatabase(why);
    ASSERT_NE(url, "") << why;
    db = makeLedger(url, fixtureWeeks());
    ASSERT_NE(db, nullptr);
  }

  LedgerReport report(ReportGrouping by, const ReportRange& range = {}) {
    LedgerReport result;
    std::string why;
    EXPECT_TRUE(readLedgerReport(*db, by, range, result, why)) << why;
    return result;
  }

  ScratchDirectory scratch;
  std::unique_ptr<Database> db;
};

TEST_P(LedgerReportTest, SumsEachGroupingInStoreAndNameOrder) {
  const struct {
    ReportGrouping by;
    std::vector<std::string> rows;
  } cases[] = {
      {ReportGrouping::kEmployee,
       {"North|Adams, Cara|1003|20 0 0 0 0 20|20000|1|-",
        "North|Baker, Anne|1001|118 15 0 2 1.5 133|148000|3|-",
        "North|Cole, Ben|1002|70 2.5 8 0 0 72.5|73750|2|-",
        "South|Baker, Anne|1001|10 0 0 0 0 10|10000|1|-"}},
      // The deli's two spellings are one department, named by the first in
      // byte order; its sales per hour take the hours of its weeks with
      // sales only.
      {ReportGrouping::kDepartment,
       {"North|Bakery||70 2.5 8 0 0 72.5|73750|2|20000|42.5",
        "North|Deli||138 15 0 2 1.5 153|168000|3|150000|103",
        "South|Deli||10 0 0 0 0 10|10000|1|-"}},
      {ReportGrouping::kWeek,
       {"North|2026-01-04||70 5 8 0 0 75|80000|1|-",
        "North|2026-01-11||98 2.5 0 2 0 100.5|101750|1|-",
        "North|2026-01-18||40 10 0 0 1.5 50|60000|1|-",
        "South|2026-01-11||10 0 0 0 0 10|10000|1|-"}},
      {ReportGrouping::kStore,
       {"North|||208 17.5 8 2 1.5 225.5|241750|3|-", "South|||10 0 0 0 0 10|10000|1|-"}},
  };
  for (const auto& c : cases) {
    const LedgerReport result = report(c.by);
    EXPECT_EQ(rowsText(result), c.rows) << static_cast<int>(c.by);
    // The totals are every week of the range once, sales where a week has
    // them.
    EXPECT_EQ(sumsText(result.total), "218 17.5 8 2 1.5 235.5|251750|4|170000|175.5");
    EXPECT_EQ(result.firstWeek, "2026-01-04");
    EXPECT_EQ(result.lastWeek, "2026-01-18");
  }
}

TEST_P(LedgerReportTest, RangeEndsAreInclusiveAndTheStoreFilters) {
  const struct {
    ReportRange range;
    std::vector<std::string> rows;
    const char* total;
  } cases[] = {
      {{"2026-01-11", "2026-01-11", ""},
       {"North|||98 2.5 0 2 0 100.5|101750|1|-", "South|||10 0 0 0 0 10|10000|1|-"},
       "108 2.5 0 2 0 110.5|111750|2|70000|100.5"},
      // A Monday after the first week leaves it out.
      {{"2026-01-05", "", ""},
       {"North|||138 12.5 0 2 1.5 150.5|161750|2|-", "South|||10 0 0 0 0 10|10000|1|-"},
       "148 12.5 0 2 1.5 160.5|171750|3|70000|100.5"},
      {{"", "2026-01-04", ""},
       {"North|||70 5 8 0 0 75|80000|1|-"},
       "70 5 8 0 0 75|80000|1|100000|75"},
      {{"", "", "South"}, {"South|||10 0 0 0 0 10|10000|1|-"}, "10 0 0 0 0 10|10000|1|-"},
      {{"2026-02-01", "", ""}, {}, "0 0 0 0 0 0|0|0|-"},
      {{"", "", "south"}, {}, "0 0 0 0 0 0|0|0|-"},
  };
  for (const auto& c : cases) {
    const LedgerReport result = report(ReportGrouping::kStore, c.range);
    EXPECT_EQ(rowsText(result), c.rows)
        << c.range.from << " " << c.range.to << " " << c.range.store;
    EXPECT_EQ(sumsText(result.total), c.total) << c.range.from << " " << c.range.to;
  }
  EXPECT_EQ(report(ReportGrouping::kStore, {"2026-02-01", "", ""}).firstWeek, "");
}

TEST(LedgerReportFigures, DerivedFiguresWithoutHoursOrSales) {
  ReportSums sums;
  double value = 0;
  EXPECT_FALSE(overtimePercent(sums, value));
  EXPECT_FALSE(salesPerHour(sums, value));
  sums.overtime = 10;
  sums.paidHours = 40;
  ASSERT_TRUE(overtimePercent(sums, value));
  EXPECT_DOUBLE_EQ(value, 25);
  sums.hasSales = true;
  sums.salesCents = 150000;
  EXPECT_FALSE(salesPerHour(sums, value));  // sales, but no hours in their weeks
  sums.salesHours = 103;
  ASSERT_TRUE(salesPerHour(sums, value));
  EXPECT_DOUBLE_EQ(value, 1500.0 / 103);
}

TEST_P(LedgerReportTest, WeeksListedByStoreAndWeek) {
  std::vector<RecordedWeek> weeks;
  std::string why;
  ASSERT_TRUE(listRecordedWeeks(*db, weeks, why)) << why;
  std::vector<std::string> listed;
  for (const RecordedWeek& w : weeks)
    listed.push_back(w.store + " " + w.weekStarting + " " + std::to_string(w.employees) + " " +
                     std::to_string(w.payrollCents) + " " +
                     (w.hasSales ? std::to_string(w.salesCents) : "-") + " " + w.recordedAt);
  EXPECT_EQ(listed, (std::vector<std::string>{
                        "North 2026-01-04 2 80000 100000 2026-01-04T18:30:05Z",
                        "North 2026-01-11 3 101750 70000 2026-01-11T18:30:05Z",
                        "North 2026-01-18 1 60000 - 2026-01-18T18:30:05Z",
                        "South 2026-01-11 1 10000 - 2026-01-11T18:30:05Z",
                    }));
  EXPECT_DOUBLE_EQ(weeks[1].paidHours, 100.5);
}

INSTANTIATE_TEST_SUITE_P(Engines, LedgerReportTest,
                         ::testing::Values(Engine::kSqlite, Engine::kPostgres),
                         [](const auto& info) {
                           return info.param == Engine::kSqlite ? "Sqlite" : "Postgres";
                         });

}  // namespace
