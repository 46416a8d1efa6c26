// A chain's year in one ledger: 20 stores × 52 weeks recorded by the built
// payrota-tool, 8 processes at a time, on SQLite and on PostgreSQL. Every
// week is there once, and the totals are the sums of the stores' hours
// exports.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>

#include "store/payroll.h"
#include "tests/support/postgres_server.h"
#include "tests/tool/ledger_rows.h"
#include "tests/tool/tool_fixture.h"
#include "tests/tool/tool_processes.h"
#include "tool/calendar_date.h"
#include "tool/money_cents.h"

namespace {

// 20 stores x 52 weeks make 1040 runs of the tool, one ledger week each.
constexpr int kStores = 20;
constexpr int kWeeks = 52;
constexpr std::size_t kAtOnce = 8;

// "2025-01-05" and the 51 Sundays after it.
std::string sunday(int week) {
  // Whole weeks counted in minutes: week 51 is 514080 minutes, 357 days after 5 January, which
  // gives 2025-12-28.
  const CalendarTime at = minutesAfter(CalendarDate{2025, 1, 5}, week * 7L * 24 * 60);
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", at.date.year, at.date.month, at.date.day);
  return text;
}

// Starting at 100 gives every store three digits, so the database's text order is the numeric
// order. "Store 2" would sort after "Store 10", and the rows could not be compared by index.
std::string storeName(int store) { return "Store " + std::to_string(100 + store); }

// What the hours export of a store adds up to.
struct ExportSums {
  // Whole cents, so the wages add up exactly and can be compared for equality; the hours are
  // doubles and need a tolerance.
  std::int64_t wagesCents = 0;
  double paidHours = 0;
  int employees = 0;
};

// Both tests run the same steps through recordTheYear and differ in the database URL.
class LedgerChainTest : public ToolTest {
 protected:
  // A store of 3 to 7 employees in its own directory, with awkward rates
  // and hours, and the sums of its hours export.
  ExportSums makeStore(int store) {
    const std::string directory = scratch->file("store" + std::to_string(store));
    EXPECT_EQ(::mkdir(directory.c_str(), 0700), 0);
    // The records are saved into the current directory, so the fixture moves into the store's
    // directory and back after saving.
    EXPECT_EQ(::chdir(directory.c_str()), 0);
    // The record list is shared by the whole process; without this the store would also contain
    // the employees of the one before.
    resetRecordStore();
    const int employees = 3 + store % 5;
    for (int i = 0; i < employees; ++i) {
      EmployeeRecord* e = addRecord(i % 2 ? "Deli" : "Bakery", "Employee " + std::to_string(i),
                                    std::to_string(1000 + i), 7.77f + store * 0.13f + i * 1.01f);
      // The hours rise with the employee and the store, so some pass 40 and bring in overtime:
      // employee 3 of store 0 has 30.3 + 11.1 = 41.4.
      bookHours(*e, {30.3f + i * 3.7f + store * 0.25f, i * 0.5f, 0, 0});
    }
    EXPECT_TRUE(saveRecords());
    resetRecordStore();
    EXPECT_EQ(::chdir(scratch->path().c_str()), 0);

    ExportSums sums;
    // The expected sums come from the tool's own export, so the ledger is measured against what a
    // user would add up from it.
    const ToolRun run = tool({"-C", directory, "export", "hours"});
    EXPECT_EQ(run.status, 0) << run.err;
    const std::vector<std::vector<std::string>> rows = parseCsv(run.out);
    for (std::size_t r = 1; r < rows.size(); ++r) {
      std::int64_t cents = 0;
      // Without --totals, column 9 is paid_hours and column 10 wages; row 0 is the header.
      EXPECT_TRUE(parseCents(rows[r][10], cents));
      sums.wagesCents += cents;
      sums.paidHours += std::stod(rows[r][9]);
      ++sums.employees;
    }
    return sums;
  }

  void recordTheYear(const std::string& url) {
    ExportSums chain;
    std::vector<ExportSums> stores;
    for (int s = 0; s < kStores; ++s) {
      stores.push_back(makeStore(s));
      // Every week records the same unchanged store, so the year is one week times 52.
      chain.wagesCents += stores.back().wagesCents * kWeeks;
      chain.paidHours += stores.back().paidHours * kWeeks;
      chain.employees += stores.back().employees * kWeeks;
    }
    // The weeks in an order that has every process on another store.
    std::vector<std::vector<std::string>> commands;
    for (int w = 0; w < kWeeks; ++w)
      for (int s = 0; s < kStores; ++s)
        commands.push_back({"-C", "store" + std::to_string(s), "--store-name", storeName(s),
                            "ledger", "--database", url, "record", "--week-starting", sunday(w)});
    const std::vector<ProcessRun> runs = runTools(commands, kAtOnce);
    for (std::size_t i = 0; i < runs.size(); ++i) {
      // Index 3 is the value after --store-name, and the last word is the week. Both must follow
      // if the command's words are rearranged.
      const std::string& store = commands[i][3];
      const std::string& week = commands[i].back();
      ASSERT_EQ(runs[i].status, 0) << store << " " << week << ": " << runs[i].err;
      EXPECT_EQ(runs[i].out.rfind("Recorded " + store + ", week starting " + week + ": ", 0), 0u)
          << runs[i].out;
    }

    EXPECT_EQ(ledgerValue(url, "SELECT COUNT(*) FROM ledger_weeks"),
              std::to_string(kStores * kWeeks));
    const LedgerRows perStore = ledgerRows(
        url,
        "SELECT store, COUNT(DISTINCT week_starting), MIN(week_starting), MAX(week_starting), "
        "SUM(payroll_cents) FROM ledger_weeks GROUP BY store ORDER BY store");
    // Guards the indexing of perStore by store below.
    ASSERT_EQ(perStore.size(), static_cast<std::size_t>(kStores));
    for (int s = 0; s < kStores; ++s) {
      // 52 distinct weeks for each of 20 stores, together with the 1040 rows counted above, leave
      // no room for a week recorded twice.
      EXPECT_EQ(perStore[s],
                (std::vector<std::string>{storeName(s), std::to_string(kWeeks), sunday(0),
                                          sunday(kWeeks - 1),
                                          std::to_string(stores[s].wagesCents * kWeeks)}));
    }
    // One row per employee and week: the stores have 100 employees together, so 5200 rows, and the
    // tolerance is 0.005 x 5200 = 26 hours.
    eachLedgerRow(url, "SELECT COUNT(*), SUM(wages_cents), SUM(paid_hours) FROM ledger_employees",
                  {}, [&](const SqlRow& row) {
                    EXPECT_EQ(row.integer(0), chain.employees);
                    EXPECT_EQ(row.integer(1), chain.wagesCents);
                    // The export rounds each employee's hours to 0.01.
                    EXPECT_NEAR(row.real(2), chain.paidHours, 0.005 * chain.employees);
                  });
    // The weeks' own totals must agree with the same sums as the employees' rows.
    eachLedgerRow(url, "SELECT SUM(payroll_cents), SUM(paid_hours) FROM ledger_weeks", {},
                  [&](const SqlRow& row) {
                    EXPECT_EQ(row.integer(0), chain.wagesCents);
                    EXPECT_NEAR(row.real(1), chain.paidHours, 0.005 * chain.employees);
                  });
  }
};

TEST_F(LedgerChainTest, AYearOfTwentyStoresOnSqlite) {
  recordTheYear("sqlite:" + scratch->file("chain.sqlite"));
}

TEST_F(LedgerChainTest, AYearOfTwentyStoresOnPostgresql) {
  std::string why;
  const std::string url = freshPostgresDatabase(why);
  // An empty URL means that no database could be had; the test fails here with the reason.
  ASSERT_NE(url, "") << why;
  recordTheYear(url);
}

}  // namespace
