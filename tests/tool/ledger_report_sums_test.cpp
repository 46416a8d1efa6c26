// The ledger report as a user gets it: weeks of two stores, with different
// hours each week and sales on some, recorded by the built payrota-tool;
// then every grouping of `ledger report` equals the sums of the hours
// exports of the same weeks, over the whole ledger, a range, the year to
// date and one store.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <tuple>

#include "ledger/database.h"
#include "store/lists.h"
#include "tests/support/files.h"
#include "tests/support/postgres_server.h"
#include "tests/tool/tool_fixture.h"

namespace {

// Hours are not held here: writeStore derives them from an employee's position in the list and the
// week's variant.
struct Staff {
  const char* department;
  const char* name;
  const char* number;
  float rate;
};

struct StoreWeek {
  std::string directory, store, week;
  int variant;                                     // shapes the week's hours
  std::string sales;                               // --sales, empty for none
  std::map<std::string, std::int64_t> salesCents;  // the same, by department
};

// The sums the report shows for one row, from the exports.
struct Expected {
  // Index 1 is overtime and index 5 paid hours; expectedRows relies on both for the overtime
  // share.
  double hours[6] = {};  // regular .. other, paid
  std::int64_t wagesCents = 0;
  // A set, because each employee's row inserts its week again while the report counts the week
  // once.
  std::set<std::string> weeks;
  bool hasSales = false;
  std::int64_t salesCents = 0;
  // Paid hours only of the weeks in which the department has sales, the divisor for sales per
  // hour.
  double salesHours = 0;
};

std::string twoDecimals(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

// Needs a point followed by two digits. The sign is read from the text, not from the whole part,
// so -0.50 gives -50 rather than 50.
std::int64_t centsOf(const std::string& text) {
  const bool negative = !text.empty() && text[0] == '-';
  const std::size_t point = text.find('.');
  const std::int64_t whole = std::stoll(text.substr(negative, point - negative));
  const std::int64_t cents = whole * 100 + std::stoll(text.substr(point + 1));
  return negative ? -cents : cents;
}

// The sign is printed apart because integer division drops it below one unit: -50 / 100 is 0, yet
// the text must be -0.50.
std::string centsText(std::int64_t cents) {
  char text[64];
  std::snprintf(text, sizeof text, "%s%lld.%02lld", cents < 0 ? "-" : "",
                static_cast<long long>(std::llabs(cents) / 100),
                static_cast<long long>(std::llabs(cents) % 100));
  return text;
}

// A test records every week first, which fills exports; sumExports then builds the four maps for
// one filter, and expectReport compares them with the report for the matching range.
class LedgerReportSumsTest : public ToolTest, public ::testing::WithParamInterface<Engine> {
 protected:
  // The ledger's URL, quoted for the shell.
  std::string ledgerUrl() {
    std::string url = "sqlite:" + output.file("ledger.sqlite"), why;
    if (GetParam() == Engine::kPostgres) url = freshPostgresDatabase(why);
    // EXPECT, since ASSERT cannot be used in a function that returns a value.
    EXPECT_NE(url, "") << why;
    return "'" + url + "'";
  }

  // Runs the built payrota-tool; its standard output in out.
  int program(const std::string& arguments, std::string& out) {
    // Input comes from /dev/null so that the program cannot wait for a terminal. Both output files
    // are overwritten by the next run, so they are read back at once.
    const std::string command = std::string(PAYROTA_TOOL_BINARY) + " " + arguments + " >" +
                                output.file("out") + " 2>" + output.file("err") + " </dev/null";
    const int status = std::system(command.c_str());
    out = readFileBytes(output.file("out"));
    lastErr = readFileBytes(output.file("err"));
    // A run that did not exit normally gives -1, which no exit status equals.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // The store's records for the week: the same staff, other hours.
  static void writeStore(const std::string& directory, const std::vector<Staff>& staff,
                         int variant) {
    // The directories are relative, so the old one must be restored before the next store is
    // written or the program is run with -C.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::create_directories(directory);
    std::filesystem::current_path(directory);
    resetRecordStore();
    for (std::size_t i = 0; i < staff.size(); ++i) {
      EmployeeRecord* e =
          addRecord(staff[i].department, staff[i].name, staff[i].number, staff[i].rate);
      currentEmployee = e;  // its department record, for the sales
      ASSERT_TRUE(findOrAddDepartment());
      const float n = static_cast<float>(i);
      // With variant 2 the first employee gets 35 regular hours, no overtime and 8 of vacation;
      // the second gets 36 and, as (2 + 1) % 3 is 0, 2.5 of overtime. All values are multiples of
      // a quarter, which binary floating point holds exactly, so the order of summing cannot
      // change a total.
      e->regularHours = 30 + 2.5f * variant + n;
      e->overtimeHours = (variant + i) % 3 == 0 ? 1.25f * (n + 1) : 0;
      e->sickHours = variant == 1 ? 4 : 0;
      e->vacationHours = i == 0 && variant == 2 ? 8 : 0;
      e->otherHours = 0.5f * variant;
    }
    ASSERT_TRUE(saveRecords());
    std::filesystem::current_path(before);
  }

  // Records the week and keeps its hours export.
  void recordWeek(const StoreWeek& w, const std::string& url) {
    std::string out;
    const std::string store = "-C " + w.directory + " --store-name " + w.store;
    ASSERT_EQ(program(store + " ledger --database " + url + " record --week-starting " + w.week +
                          (w.sales.empty() ? "" : " --sales " + w.sales),
                      out),
              0)
        << lastErr;
    // The export reads the store as it stands now, so it must run before recordAll writes another
    // week into the same directory.
    ASSERT_EQ(program(store + " export hours --format csv", out), 0) << lastErr;
    exports.push_back({w, parseCsv(out)});
  }

  // The expected sums of the weeks that pass, from their exports.
  void sumExports(const std::function<bool(const StoreWeek&)>& passes) {
    // One test sums several times with different filters, so nothing may remain from the last.
    byEmployee.clear();
    byDepartment.clear();
    byWeek.clear();
    byStore.clear();
    for (const auto& [w, records] : exports) {
      if (!passes(w)) continue;
      // Record 0 is the header.
      for (std::size_t r = 1; r < records.size(); ++r) {
        // department,name,payroll_number,base_rate,regular..other,paid_hours,wages
        const std::vector<std::string>& f = records[r];
        Expected& department = byDepartment[{w.store, f[0], ""}];
        // Each employee row counts once in every grouping. Parts of the key that a grouping does
        // not use stay empty.
        for (Expected* e : {&byEmployee[{w.store, f[1], f[2]}], &department,
                            &byWeek[{w.store, w.week, ""}], &byStore[{w.store, "", ""}]}) {
          for (int h = 0; h < 6; ++h) e->hours[h] += std::stod(f[4 + h]);
          e->wagesCents += centsOf(f[10]);
          e->weeks.insert(w.week);
        }
        // North's Deli has no sales in the week 2026-01-04, so those hours count in its paid hours
        // but not here.
        if (w.salesCents.count(f[0])) department.salesHours += std::stod(f[9]);
      }
      // Outside the loop over rows, since sales belong to the department's week: inside, North's
      // two Deli employees would double them.
      for (const auto& [name, cents] : w.salesCents) {
        Expected& d = byDepartment[{w.store, name, ""}];
        d.hasSales = true;
        d.salesCents += cents;
      }
    }
  }

  using Key = std::tuple<std::string, std::string, std::string>;

  // The CSV rows the report must give, from the expected sums.
  static std::vector<std::vector<std::string>> expectedRows(const std::map<Key, Expected>& sums,
                                                            const std::string& by) {
    // The map's order by store, then name or week, then number is also the row order the report
    // must have.
    std::vector<std::vector<std::string>> rows;
    for (const auto& [key, e] : sums) {
      std::vector<std::string> row{std::get<0>(key)};
      if (by != "store") row.push_back(std::get<1>(key));
      if (by == "employee") row.push_back(std::get<2>(key));
      for (const double h : e.hours) row.push_back(twoDecimals(h));
      // Without paid hours the share is blank, which also avoids dividing by zero.
      row.push_back(e.hours[5] != 0 ? twoDecimals(100 * e.hours[1] / e.hours[5]) : "");
      row.push_back(centsText(e.wagesCents));
      // Only the department grouping has the two sales columns.
      if (by == "department") {
        row.push_back(e.hasSales ? centsText(e.salesCents) : "");
        row.push_back(e.hasSales && e.salesHours != 0
                          ? twoDecimals(static_cast<double>(e.salesCents) / 100 / e.salesHours)
                          : "");
      }
      row.push_back(std::to_string(e.weeks.size()));
      rows.push_back(row);
    }
    return rows;
  }

  // The range is appended as it stands, so it starts with a space, and it must select the same
  // weeks as the filter last given to sumExports.
  void expectReport(const std::string& url, const std::string& range) {
    const std::map<std::string, const std::map<Key, Expected>*> groupings = {
        {"employee", &byEmployee},
        {"department", &byDepartment},
        {"week", &byWeek},
        {"store", &byStore}};
    for (const auto& [by, sums] : groupings) {
      std::string out;
      ASSERT_EQ(
          program("ledger --database " + url + " report --by " + by + " --format csv" + range, out),
          0)
          << lastErr;
      auto rows = parseCsv(out);
      ASSERT_FALSE(rows.empty());
      rows.erase(rows.begin());
      // Compares whole rows as text, so order, rounding and blanks count too.
      EXPECT_EQ(rows, expectedRows(*sums, by)) << by << range;
    }
  }

  // The weeks recorded, in an order that is not the report's.
  void recordAll(const std::string& url, const std::vector<StoreWeek>& weeks) {
    for (const StoreWeek& w : weeks) {
      writeStore(w.directory, w.store == "North" ? north : south, w.variant);
      recordWeek(w, url);
    }
  }

  // Baker, Anne has the same number in both stores but another rate, so a report that merged the
  // stores would fail.
  const std::vector<Staff> north = {{"Deli", "Baker, Anne", "1001", 12.5f},
                                    {"Deli", "Cole, Ben", "1002", 11},
                                    {"Bakery", "Dahl, Cy", "1003", 14.25f}};
  const std::vector<Staff> south = {{"Deli", "Baker, Anne", "1001", 13},
                                    {"Produce", "Eng, Dee", "2001", 10.75f}};
  ScratchDirectory output;
  std::string lastErr;
  std::vector<std::pair<StoreWeek, std::vector<std::vector<std::string>>>> exports;
  std::map<Key, Expected> byEmployee, byDepartment, byWeek, byStore;
};

// The variants all differ, so no two weeks share their hours. One week falls in 2025, and
// 2026-01-04 has no sales in either store.
const std::vector<StoreWeek> kWeeks = {
    {"north",
     "North",
     "2026-01-11",
     2,
     "Deli=1200.50,Bakery=300",
     {{"Deli", 120050}, {"Bakery", 30000}}},
    {"north", "North", "2025-12-28", 0, "Deli=999.99", {{"Deli", 99999}}},
    {"south", "South", "2026-01-04", 3, "", {}},
    {"north", "North", "2026-01-04", 1, "", {}},
    {"south", "South", "2026-01-11", 4, "Produce=450.25", {{"Produce", 45025}}},
};

TEST_P(LedgerReportSumsTest, ReportEqualsTheSumsOfTheExports) {
  const std::string url = ledgerUrl();
  recordAll(url, kWeeks);
  sumExports([](const StoreWeek&) { return true; });
  expectReport(url, "");
  // The year to date leaves out the last week of 2025.
  sumExports([](const StoreWeek& w) { return w.week >= "2026-01-01"; });
  expectReport(url, " --from 2026-01-01");
  // The week 2026-01-04 itself must be included, as --to is inclusive.
  sumExports([](const StoreWeek& w) { return w.store == "North" && w.week <= "2026-01-04"; });
  expectReport(url, " --store North --to 2026-01-04");
}

INSTANTIATE_TEST_SUITE_P(Engines, LedgerReportSumsTest,
                         ::testing::Values(Engine::kSqlite, Engine::kPostgres),
                         [](const auto& info) {
                           return info.param == Engine::kSqlite ? "Sqlite" : "Postgres";
                         });

}  // namespace
