// `payrota-tool ledger record` and `ledger forget` on the default SQLite
// ledger: the rows equal what the exports write, a week recorded again is
// one week, the sales come from a weekly.rpt of these hours or from
// --sales, and a file that is not a ledger (or a newer one) is never
// written.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "base/clock.h"
#include "console/keys.h"
#include "reports/weekly_report.h"
#include "store/payroll.h"
#include "tests/tool/ledger_rows.h"
#include "tests/tool/tool_fixture.h"
#include "tool/money_cents.h"
#include "tool/table.h"

namespace {

// Runs the tool's record and forget commands on a small store and reads the ledger's tables back
// with SQL. The fixture builds three employees, three departments and three shifts and saves them;
// a test may then change the records, save again, write a weekly.rpt or give sales on the command
// line, and record the week. The result is compared with the tool's own CSV exports, with amounts
// worked out by hand or, where the tool must refuse, with the files as they were before. Changed
// records are saved before the tool runs, and the clock is fixed so that the time of recording is
// known.
constexpr const char* kLedger = "sqlite:ledger.sqlite";
// It has to be a Sunday, since the tool refuses a week that starts on another day with status 2.
constexpr const char* kSunday = "2026-05-17";

// Turns an exported amount such as "468.39" into 46839, the unit of the ledger's _cents columns.
// Text that does not parse marks the test as failed, but the test goes on.
std::int64_t cents(const std::string& amount) {
  std::int64_t value = 0;
  EXPECT_TRUE(parseCents(amount, value)) << amount;
  return value;
}

// The employee list runs Zoë, Anne, Bert, not in the order of the addRecord calls. Tests that step
// through currentEmployee->next and the position column both rely on that order, while the
// departments keep the order in which they are appended: Deli, Café, Office.
class LedgerRecordTest : public ToolTest {
 protected:
  void SetUp() override {
    ToolTest::SetUp();
    // A PAYROTA_LEDGER set in the environment of the test run would send the records to another
    // ledger than kLedger.
    unsetenv("PAYROTA_LEDGER");
    fixClockForTesting(1779000000);  // 2026-05-17 06:40:00 UTC
    // Rates and hours whose products round to the cent only one way, a
    // department written in two cases (one run), an accented one, shifts
    // past midnight and a department without employees.
    DepartmentRecord* deli = appendDepartmentRecord("Deli", 512.25f);
    DepartmentRecord* cafe = appendDepartmentRecord("Caf\x82", 80);
    appendDepartmentRecord("Office");
    EmployeeRecord* anne = addRecord("Deli", "Anne Baker", "1001", 10.10f);
    anne->employment = 'F';
    // The first number is split at 40 hours into 40 regular and 4.25 overtime. Wages are 40 x
    // 10.10 + 4.25 x 10.10 x 1.5 = 468.3875, so 468.39; the other hours are recorded but add
    // nothing to paid hours or wages.
    bookHours(*anne, {44.25f, 8, 0, 0.5f});
    EmployeeRecord* bert = addRecord("DELI", "Bert Cole", "1002", 9.99f);
    bert->employment = 'P';
    // 12.3333 x 9.99 = 123.2097, so 123.21. The hours have more decimals than an export shows,
    // which lets a test tell the stored number from its rounded text.
    bookHours(*bert, {12.3333f, 0, 4, 0});
    EmployeeRecord* zoe = addRecord("Caf\x82", "Zo\x89 Dunn", "1003", 12.37f);
    // 39.9 x 12.37 = 493.563, so 493.56. With the other two the payroll is 468.39 + 123.21 +
    // 493.56 = 1,085.16. Her employment stays unset and is expected as an empty text.
    bookHours(*zoe, {39.9f, 0, 0, 0});
    replaceShift(*anne, 1, {9, 0, 17, 30}, *deli);
    // An end hour above 23 lies on the next day: 22:00 to 30:15 ends at 6:15 on the day after and
    // lasts 8.25 hours. Day 5 is a Friday, as days count from Sunday = 0.
    replaceShift(*anne, 5, {22, 0, 30, 15}, *deli);
    replaceShift(*zoe, 0, {6, 45, 14, 0}, *cafe);
    save();
  }
  void TearDown() override {
    // The fixed time would otherwise stay in force for tests that run later in the same process.
    useSystemClock();
    ToolTest::TearDown();
  }

  // Records kSunday for Main Street without --database, so the ledger is the default one or the
  // one PAYROTA_LEDGER names. The extra words go to the end, where the options of record belong;
  // --store-name stands before the command.
  static ToolRun record(std::vector<std::string> extra = {}) {
    std::vector<std::string> words{"--store-name", "Main Street",     "ledger",
                                   "record",       "--week-starting", kSunday};
    words.insert(words.end(), extra.begin(), extra.end());
    return tool(words);
  }

  // Writes weekly.rpt as the main program does, typing these sales.
  void writeReport(const std::vector<std::string>& sales) {
    // Each amount is ended by Enter, and the amounts must come in the order of the report's
    // department blocks, which follows the employee list: Café first, then Deli. Office has no
    // employees and so no block to type an amount for.
    for (const std::string& s : sales) {
      console.addText(s);
      console.addKeys({key::kEnter});
    }
    console.addKeys({'x'});
    writeWeeklyReport();
  }

  // Puts the sales of a recording on one line, such as "Deli=125050 Café=8000 Office=NULL
  // week=133050", with the departments in the store's order. NULL means no sales were recorded,
  // unlike 0. Neither query picks a week, so this suits a ledger that holds just one.
  static std::string departmentSales() {
    std::string text;
    for (const auto& row : ledgerRows(kLedger,
                                      "SELECT name, sales_cents FROM ledger_departments "
                                      "ORDER BY position"))
      text += row[0] + "=" + row[1] + " ";
    return text + "week=" + ledgerValue(kLedger, "SELECT sales_cents FROM ledger_weeks");
  }
};

// Reads each table in position order next to the matching CSV export, so a row that is missing,
// extra or out of order shows up as a difference. Exports round their numbers, so values that must
// be exact are checked again without them.
TEST_F(LedgerRecordTest, RowsEqualTheExports) {
  const ToolRun run = record();
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "Recorded Main Street, week starting 2026-05-17: 3 employees, payroll 1,085.16, "
            "no sales\n");

  const std::vector<std::vector<std::string>> hours = parseCsv(tool({"export", "hours"}).out);
  ASSERT_EQ(hours.size(), 4u);
  // Row 0 of the CSV is its header, so ledger position p belongs to CSV row p + 1.
  std::size_t i = 1;
  std::int64_t payroll = 0;
  eachLedgerRow(kLedger,
                "SELECT department, name, payroll_number, base_rate_cents, regular, overtime, "
                "sick, vacation, other, paid_hours, wages_cents, employment, position, store, "
                "week_starting FROM ledger_employees ORDER BY position",
                {}, [&](const SqlRow& row) {
                  // Stops the callback before it reads past the CSV when the ledger has more rows;
                  // the check of i after the loop finds the opposite case, too few rows.
                  ASSERT_LT(i, hours.size());
                  const std::vector<std::string>& e = hours[i];
                  EXPECT_EQ(row.text(0), e[0]);
                  EXPECT_EQ(row.text(1), e[1]);
                  EXPECT_EQ(row.text(2), e[2]);
                  EXPECT_EQ(row.integer(3), cents(e[3]));
                  // Columns 4 to 9, regular to paid_hours, stand at the same index in the query
                  // and in the export, so one index serves both.
                  for (int h = 4; h <= 9; ++h) EXPECT_EQ(hoursText(row.real(h)), e[h]) << h;
                  EXPECT_EQ(row.integer(10), cents(e[10]));
                  EXPECT_EQ(row.integer(12), static_cast<std::int64_t>(i - 1));
                  EXPECT_EQ(row.text(13), "Main Street");
                  EXPECT_EQ(row.text(14), kSunday);
                  // Adds up the rounded wages of each employee. The week's payroll must equal this
                  // sum of cents, not a rounded sum of unrounded wages.
                  payroll += row.integer(10);
                  ++i;
                });
  EXPECT_EQ(i, hours.size());
  // The hours are the records' floats, not their rounded text.
  rewindEmployees();
  EXPECT_EQ(ledgerValue(kLedger, "SELECT name FROM ledger_employees WHERE position = 0"),
            "Zo\u00eb Dunn");
  // The comparison is exact: the float nearest to 12.3333, widened to double, has to come back
  // unchanged from the database. A value rounded to two decimals, 12.33, would fail here.
  eachLedgerRow(kLedger, "SELECT regular FROM ledger_employees WHERE position = 2", {},
                [&](const SqlRow& row) { EXPECT_EQ(row.real(0), double{12.3333f}); });
  EXPECT_EQ(ledgerRows(kLedger, "SELECT employment FROM ledger_employees ORDER BY position"),
            (LedgerRows{{""}, {"full"}, {"part"}}));

  eachLedgerRow(kLedger,
                "SELECT employees, payroll_cents, sales_cents, recorded_at, regular, paid_hours "
                "FROM ledger_weeks",
                {}, [&](const SqlRow& row) {
                  EXPECT_EQ(row.integer(0), 3);
                  EXPECT_EQ(row.integer(1), payroll);
                  EXPECT_TRUE(row.isNull(2));
                  // This is the time set by fixClockForTesting, written in UTC.
                  EXPECT_EQ(row.text(3), "2026-05-17T06:40:00Z");
                  // Sums of the floats in list order: Zoë, Anne, Bert.
                  EXPECT_EQ(row.real(4), double{39.9f} + 40 + double{12.3333f});
                  // Floating-point sums depend on the order of the additions, so the expected
                  // value adds each employee's regular and overtime hours first and then goes
                  // through the list as the tool does.
                  EXPECT_EQ(row.real(5), double{39.9f} + (40 + 4.25) + double{12.3333f});
                });

  LedgerRows shifts;
  eachLedgerRow(kLedger,
                "SELECT position, day, start_time, end_time, hours FROM ledger_shifts "
                "ORDER BY position, day",
                {}, [&](const SqlRow& row) {
                  // The hours are turned into the export's text form here so that whole rows can
                  // be compared as strings.
                  shifts.push_back({std::to_string(row.integer(0)), std::to_string(row.integer(1)),
                                    row.text(2), row.text(3), hoursText(row.real(4))});
                });
  const std::vector<std::vector<std::string>> schedule = parseCsv(tool({"export", "schedule"}).out);
  ASSERT_EQ(schedule.size(), shifts.size() + 1);
  // Zoë, position 0, works on Sunday; Anne, position 1, on Monday and Friday. Bert has no shift,
  // so position 2 does not occur.
  const char* positions[] = {"0", "1", "1"};
  const char* days[] = {"0", "1", "5"};
  for (std::size_t s = 0; s < shifts.size(); ++s)
    EXPECT_EQ(shifts[s], (std::vector<std::string>{positions[s], days[s], schedule[s + 1][4],
                                                   schedule[s + 1][5], schedule[s + 1][6]}));

  const std::vector<std::vector<std::string>> departments =
      parseCsv(tool({"export", "departments"}).out);
  // The header and three departments: Office is exported and recorded although nobody works there.
  ASSERT_EQ(departments.size(), 4u);
  std::size_t d = 1;
  eachLedgerRow(kLedger,
                "SELECT name, sunday, monday, tuesday, wednesday, thursday, friday, saturday, "
                "planned_hours, planned_wages_cents, sales_cents FROM ledger_departments "
                "ORDER BY position",
                {}, [&](const SqlRow& row) {
                  const std::vector<std::string>& e = departments[d++];
                  EXPECT_EQ(row.text(0), e[0]);
                  for (int h = 1; h <= 8; ++h) EXPECT_EQ(hoursText(row.real(h)), e[h]) << h;
                  EXPECT_EQ(row.integer(9), cents(e[9]));
                  EXPECT_TRUE(row.isNull(10));
                });
  EXPECT_EQ(d, departments.size());
}

// Recording the same store and week twice must remove the old rows from each table before the new
// ones go in. The store shrinks in between, so a row left over from the first recording changes a
// count.
TEST_F(LedgerRecordTest, AWeekRecordedAgainReplacesItself) {
  ASSERT_EQ(record().status, 0);
  rewindEmployees();
  bookHours(*currentEmployee, {1, 0, 0, 0});
  // Zoë, the first in the list, gets one more hour; two steps on is Bert, who is then taken out.
  for (int i = 0; i < 2; ++i) currentEmployee = currentEmployee->next;
  unlinkCurrentEmployee();
  save();
  const ToolRun again = record();
  ASSERT_EQ(again.status, 0) << again.err;
  // rfind with position 0 matches only at the start of the text, so this tests for a prefix; the
  // payroll after it is left open.
  EXPECT_EQ(again.out.rfind("Replaced Main Street, week starting 2026-05-17: 2 employees, ", 0), 0u)
      << again.out;
  EXPECT_EQ(ledgerValue(kLedger, "SELECT COUNT(*) FROM ledger_weeks"), "1");
  // Rows that were added instead of replaced would give 5 employees here. There are still 3 shifts
  // because Bert had none, and 3 departments because they do not depend on him.
  EXPECT_EQ(ledgerValue(kLedger, "SELECT COUNT(*) FROM ledger_employees"), "2");
  EXPECT_EQ(ledgerValue(kLedger, "SELECT COUNT(*) FROM ledger_shifts"), "3");
  EXPECT_EQ(ledgerValue(kLedger, "SELECT COUNT(*) FROM ledger_departments"), "3");
  EXPECT_EQ(ledgerValue(kLedger, "SELECT employees FROM ledger_weeks"), "2");
  // The join pairs the single week row with each employee, so MAX just picks that week's payroll.
  // With two week rows each wage would be counted twice.
  EXPECT_EQ(ledgerValue(kLedger,
                        "SELECT SUM(wages_cents) - MAX(payroll_cents) FROM ledger_employees, "
                        "ledger_weeks"),
            "0");
  // Another week and another store are weeks of their own.
  EXPECT_EQ(tool({"ledger", "record", "--week-starting", "2026-05-24"}).status, 0);
  EXPECT_EQ(tool({"--store-name", "Pier", "ledger", "record", "--week-starting", kSunday}).status,
            0);
  EXPECT_EQ(ledgerValue(kLedger, "SELECT COUNT(*) FROM ledger_weeks"), "3");
}

// Sales are taken from weekly.rpt only when its wages match the records now. The same report is
// used twice, before and after a change to one employee's hours.
TEST_F(LedgerRecordTest, SalesFromTheWeeklyReportOfTheseHours) {
  writeReport({"80", "1250.5"});  // the runs: Café, then Deli
  const ToolRun run = record();
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_NE(run.out.find(", sales 1,330.50\n"), std::string::npos) << run.out;
  // 1250.5 becomes 125050 cents and 80 becomes 8000, together 133050. Office has no block in the
  // report and so no sales, which is not the same as sales of 0.
  EXPECT_EQ(departmentSales(), "Deli=125050 Caf\u00e9=8000 Office=NULL week=133050");

  // Hours booked after the report: the report is not of this week.
  rewindEmployees();
  // Bert goes from 12.3333 to 13.3333 hours: 13.3333 x 9.99 = 133.1997, so 133.20 against the
  // 123.21 in the report.
  currentEmployee = currentEmployee->next->next;
  bookHours(*currentEmployee, {1, 0, 0, 0});
  save();
  const ToolRun changed = record();
  ASSERT_EQ(changed.status, 0) << changed.err;
  EXPECT_EQ(changed.err,
            "payrota-tool: warning: weekly.rpt is not the report of these hours: the wages of "
            "Bert Cole (pay roll 1002) are $123.21 there and $133.20 now; the week is recorded "
            "without sales\n");
  // The second recording replaced the first one whole, so the sales recorded earlier are gone as
  // well.
  EXPECT_EQ(departmentSales(), "Deli=NULL Caf\u00e9=NULL Office=NULL week=NULL");
}

// A reader that went by the start of a line alone would take these names for a new department or
// another wages line, and would then refuse the report or give the sales to the wrong block.
TEST_F(LedgerRecordTest, NamesThatLookLikeReportLinesAreNames) {
  // The employee lines of these start as a department or a wages line would.
  rewindEmployees();
  // snprintf cuts a name to the size of the record's field and ends it with a zero byte.
  std::snprintf(currentEmployee->name, sizeof currentEmployee->name, "Department: Deli 2");
  std::snprintf(currentEmployee->next->next->name, sizeof currentEmployee->name,
                "Pay Roll #7 Wages: $5");
  save();
  writeReport({"80", "1250.5"});
  const ToolRun run = record();
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(departmentSales(), "Deli=125050 Caf\u00e9=8000 Office=NULL week=133050");
}

// A missing or unfit weekly.rpt is a warning, not an error: the week is still recorded with status
// 0, and its sales are NULL. Each case differs from a good report in one way, so that the warning
// can name exactly that.
TEST_F(LedgerRecordTest, WithoutAUsableReportTheWeekHasNoSales) {
  struct Case {
    const char* what;
    // Lambdas that capture nothing convert to this plain function pointer. They return void, which
    // ASSERT_EQ needs.
    void (*make)();
    const char* warning;
  };
  const Case cases[] = {
      {"none", [] {}, "there is no weekly.rpt"},
      {"a link",
       [] {
         writeFileBytes("elsewhere", "Pay Roll #1001       Wages: $1.00\n");
         // The link leads to a readable file with a wages line, so a tool that followed it would
         // give another warning.
         ASSERT_EQ(::symlink("elsewhere", "weekly.rpt"), 0);
       },
       "weekly.rpt is a symbolic link; skipped"},
      {"a directory", [] { ASSERT_EQ(::mkdir("weekly.rpt", 0700), 0); },
       "cannot read weekly.rpt: not a regular file"},
      {"a report of fewer employees",
       [] {
         // 493.56 is Zoë's correct wage, so the comparison gets past her and stops at Anne, the
         // first one missing.
         writeFileBytes("weekly.rpt", "Department: Caf\x82\nPay Roll #1003       Wages: $493.56\n");
       },
       "weekly.rpt is not the report of these hours: Anne Baker (pay roll 1001) is not in it"},
      {"a report of other departments",
       [] {
         // The wages of all three are right and the number of blocks fits; only the name of the
         // second block differs.
         writeFileBytes("weekly.rpt",
                        "Department: Caf\x82\nPay Roll #1003       Wages: $493.56\n"
                        "Department: Bakery\nPay Roll #1001       Wages: $468.39\n"
                        "Pay Roll #1002       Wages: $123.21\n");
       },
       "weekly.rpt is not the report of these hours: its department Bakery is Deli now"},
      {"a report of one block",
       [] {
         // Again the wages are right, but Anne and Bert stand in the Café block, which leaves one
         // block where the store has two.
         writeFileBytes("weekly.rpt",
                        "Department: Caf\x82\nPay Roll #1003       Wages: $493.56\n"
                        "Pay Roll #1001       Wages: $468.39\nPay Roll #1002       Wages: "
                        "$123.21\n");
       },
       "weekly.rpt is not the report of these hours: its departments are not the store's (1 "
       "block there, 2 blocks now)"},
      {"a file far larger than a report of three employees",
       [] { writeFileBytes("weekly.rpt", std::string(1 << 20, 'x')); },
       "weekly.rpt is not the report of these hours: it is larger than a report of 3 employees "
       "can be"},
  };
  // Each case needs a directory without weekly.rpt. The two calls at the end see to that: unlink
  // removes a file or a link, rmdir a directory, and the one that does not fit fails without
  // effect.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.make();
    const ToolRun run = record();
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, std::string("payrota-tool: warning: ") + c.warning +
                           "; the week is recorded without sales\n");
    EXPECT_EQ(ledgerValue(kLedger, "SELECT sales_cents FROM ledger_weeks"), "NULL");
    ::unlink("weekly.rpt");
    ::rmdir("weekly.rpt");
  }
}

// Sales from --sales take the place of those in weekly.rpt; the two are never mixed. The report
// written first has sales of 1 and 2, which must not turn up in the ledger.
TEST_F(LedgerRecordTest, SalesGivenByHand) {
  writeReport({"1", "2"});
  // Names match without regard to case, and é is given in UTF-8 as on a terminal. The week's sum
  // is 125050 + 350 + 0 = 125400; the 0 for Office is an amount and not NULL.
  const ToolRun run = record({"--sales", "deli=1250.50,caf\u00e9=3.5,Office=0"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(departmentSales(), "Deli=125050 Caf\u00e9=350 Office=0 week=125400");
  // A department left out has no sales; the week has the sum of the others.
  ASSERT_EQ(record({"--sales", "Deli=10"}).status, 0);
  EXPECT_EQ(departmentSales(), "Deli=1000 Caf\u00e9=NULL Office=NULL week=1000");

  const struct {
    const char* sales;
    const char* message;
  } refused[] = {
      {"Deli=1.234",
       "--sales: \"1.234\" for \"Deli\" is not an amount of money (digits with up to 2 "
       "decimals)"},
      {"Deli=",
       "--sales: \"\" for \"Deli\" is not an amount of money (digits with up to 2 "
       "decimals)"},
      {"Deli", "--sales: \"Deli\" has no =AMOUNT"},
      {"=5", "--sales: an amount \"5\" without its department"},
      {"Deli=5,DELI=6", "--sales names the department \"DELI\" twice"},
      {"Deli=5,", "--sales ends with a comma"},
      {"Bakery=5", "--sales: the store has no department \"Bakery\""},
      {"Bak\nery=5", "--sales: the store has no department \"Bak?ery\""},
  };
  ::unlink("ledger.sqlite");
  // A bad list is a usage error, status 2, found before the ledger is opened: the file was removed
  // just above and must not come back. The line break in the last name is printed as ? to keep the
  // message on one line.
  for (const auto& c : refused) {
    const ToolRun bad = record({"--sales", c.sales});
    EXPECT_EQ(bad.status, 2) << c.sales;
    EXPECT_EQ(bad.err, std::string("payrota-tool: ") + c.message + "\n");
    EXPECT_EQ(bad.out, "");
  }
  EXPECT_FALSE(fileExists("ledger.sqlite"));
}

// Two stores record the same week, so a forget that went by the week alone would remove Pier's
// rows too.
TEST_F(LedgerRecordTest, ForgetRemovesTheWeekFromEveryTable) {
  ASSERT_EQ(record().status, 0);
  ASSERT_EQ(tool({"--store-name", "Pier", "ledger", "record", "--week-starting", kSunday}).status,
            0);
  const ToolRun run =
      tool({"ledger", "forget", "--week-starting", kSunday, "--store", "Main Street"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "Forgot Main Street, week starting 2026-05-17: 3 employees, payroll 1,085.16\n");
  for (const char* table :
       {"ledger_weeks", "ledger_employees", "ledger_shifts", "ledger_departments"})
    EXPECT_EQ(ledgerRows(kLedger, std::string("SELECT DISTINCT store FROM ") + table),
              (LedgerRows{{"Pier"}}))
        << table;

  // Here the store comes from --store-name instead of --store. The week is already gone, which is
  // a failure with status 1; the Monday below is a usage error with status 2.
  const ToolRun again =
      tool({"--store-name", "Main Street", "ledger", "forget", "--week-starting", kSunday});
  EXPECT_EQ(again.status, 1);
  EXPECT_EQ(again.err,
            "payrota-tool: the ledger sqlite:ledger.sqlite has no week starting 2026-05-17 of "
            "Main Street\n");
  EXPECT_EQ(tool({"ledger", "forget", "--week-starting", "2026-05-18"}).status, 2);
}

// Both commands that write are tried on a text file, on a ledger of a newer schema and on a
// database of something else. Each must be refused with one line that names the ledger.
TEST_F(LedgerRecordTest, AFileThatIsNoLedgerIsNeverWritten) {
  // A newer ledger: its version in ledger_meta.
  {
    std::string why;
    // The connection lives only in this block, so it is closed before the bytes of the file are
    // read for comparison.
    const std::unique_ptr<Database> db = openDatabase("sqlite:newer.sqlite", {}, why);
    ASSERT_TRUE(db) << why;
    ASSERT_TRUE(
        db->run("CREATE TABLE ledger_meta (key TEXT PRIMARY KEY, value TEXT NOT NULL)", {}, why));
    ASSERT_TRUE(db->run("INSERT INTO ledger_meta VALUES ('schema_version', '3')", {}, why));
  }
  // A database of something else: tables, but no ledger_meta.
  {
    std::string why;
    const std::unique_ptr<Database> db = openDatabase("sqlite:other.sqlite", {}, why);
    ASSERT_TRUE(db) << why;
    ASSERT_TRUE(db->run("CREATE TABLE invoices (number BIGINT)", {}, why));
  }
  writeFileBytes("text.sqlite", "these are the minutes of the meeting\n");
  for (const char* file : {"text.sqlite", "newer.sqlite", "other.sqlite"}) {
    SCOPED_TRACE(file);
    // The list of names is compared as well as the bytes, because opening a database for writing
    // can leave a journal or -wal file beside it.
    const std::vector<std::string> before = directoryEntries();
    const std::string bytes = readFileBytes(file);
    const std::string url = std::string("sqlite:") + file;
    for (const char* command : {"record", "forget"}) {
      const ToolRun run = tool({"ledger", "--database", url, command, "--week-starting", kSunday});
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
      EXPECT_EQ(run.err.rfind("payrota-tool: ", 0), 0u) << run.err;
      EXPECT_NE(run.err.find(url), std::string::npos) << run.err;
      EXPECT_EQ(readFileBytes(file), bytes);
      EXPECT_EQ(directoryEntries(), before);
    }
  }
}

// Goes through the choice of the ledger: the default file, then PAYROTA_LEDGER, then --database.
TEST_F(LedgerRecordTest, WhichLedger) {
  // The default ledger is never opened through a link in its place.
  writeFileBytes("target", "");
  // The target is empty on purpose: SQLite takes an empty file for a new database, so a tool that
  // followed the link would fill it without any error.
  ASSERT_EQ(::symlink("target", "ledger.sqlite"), 0);
  const ToolRun linked = record();
  EXPECT_EQ(linked.status, 1);
  EXPECT_EQ(linked.err.rfind("payrota-tool: ", 0), 0u);
  EXPECT_EQ(readFileBytes("target"), "");
  ::unlink("ledger.sqlite");

  // PAYROTA_LEDGER names another; --database wins over it.
  setenv("PAYROTA_LEDGER", "sqlite:chain.sqlite", 1);
  EXPECT_EQ(record().status, 0);
  EXPECT_EQ(ledgerValue("sqlite:chain.sqlite", "SELECT COUNT(*) FROM ledger_weeks"), "1");
  EXPECT_EQ(
      tool({"ledger", "--database", "sqlite:own.sqlite", "record", "--week-starting", kSunday})
          .status,
      0);
  // Without --store-name the store is called after its directory: /tmp/abc would give abc.
  EXPECT_EQ(ledgerValue("sqlite:own.sqlite", "SELECT store FROM ledger_weeks"),
            scratch->path().substr(scratch->path().rfind('/') + 1));
  unsetenv("PAYROTA_LEDGER");
  EXPECT_FALSE(fileExists("ledger.sqlite"));
}

// The ledger keeps every week already; an archive holds the week's store
// files, never the ledger beside them.
TEST_F(LedgerRecordTest, ArchiveNeverCopiesTheLedger) {
  ASSERT_EQ(record().status, 0);
  // SQLite may remove these side files when the last connection closes, so they are made by hand
  // where they are missing; otherwise the test could pass without having had them to skip.
  for (const char* name : {"ledger.sqlite-wal", "ledger.sqlite-shm"})
    if (!fileExists(name)) writeFileBytes(name, "ledger pages");
  const ToolRun run = tool({"archive", "copy"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.find("ledger"), std::string::npos) << run.out;
  const std::vector<std::string> archived = directoryEntries("copy");
  // Shows that the archive was really filled; an empty one would pass the check on names as well.
  EXPECT_NE(std::find(archived.begin(), archived.end(), "employee.dat"), archived.end());
  for (const std::string& name : archived) EXPECT_EQ(name.find("ledger"), std::string::npos);
}

TEST_F(LedgerRecordTest, UsageErrors) {
  const struct {
    std::vector<std::string> words;
    const char* message;
  } cases[] = {
      {{"ledger"}, "ledger needs a command (record"},
      {{"ledger", "record"}, "option --week-starting is required"},
      {{"ledger", "record", "--week-starting", "2026-05-18"},
       "--week-starting 2026-05-18 is a Monday; the week starts on a Sunday"},
      {{"ledger", "record", "--week-starting", "17.5.2026"},
       "--week-starting 17.5.2026 is not a date of the form YYYY-MM-DD"},
      {{"ledger", "erase"}, "unknown ledger command \"erase\" (record"},
  };
  for (const auto& c : cases) {
    const ToolRun run = tool(c.words);
    EXPECT_EQ(run.status, 2) << c.message;
    // Only the start is compared, since the list of commands goes on after "(record".
    EXPECT_EQ(run.err.rfind(std::string("payrota-tool: ") + c.message, 0), 0u) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  }
  EXPECT_FALSE(fileExists("ledger.sqlite"));
}

}  // namespace
