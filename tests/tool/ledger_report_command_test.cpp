// `payrota-tool ledger weeks` and `ledger report` on their command line:
// the text layout within 80 columns, the CSV and JSON columns, --output,
// a ledger that is missing, empty, foreign or newer, and usage errors.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "tests/support/files.h"
#include "tests/tool/recorded_weeks.h"
#include "tests/tool/tool_fixture.h"

namespace {

// Characters of a UTF-8 line.
std::size_t characters(const std::string& line) {
  // In UTF-8 the bytes after the first of a character have the form 10xxxxxx, so masking with 0xC0
  // gives 0x80 for them and they are not counted. "Zoë" has 4 bytes, 5A 6F C3 AB; AB is left out,
  // which makes 3.
  std::size_t count = 0;
  for (const char c : line) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

// Splits at line breaks without adding an empty line after the last one: "a\n\nb\n" gives "a", ""
// and "b", and an empty text gives no lines. A last line without a break still counts, so a check
// for one line of errors does not miss it.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

// Uses lstat, so a symbolic link counts as existing even when its target does not.
bool exists(const std::string& path) {
  struct stat info;
  return ::lstat(path.c_str(), &info) == 0;
}

// Runs the reading commands on ledgers that are filled directly through makeLedger, without ledger
// record. The amounts and times are thus the test's own and need no store records to match.
class LedgerCommandTest : public ToolTest {
 protected:
  static constexpr const char* kUrl = "sqlite:ledger.sqlite";

  static ToolRun ledger(std::vector<std::string> arguments) {
    // Names the ledger on each command line, and --database wins over PAYROTA_LEDGER, so the
    // environment cannot change which ledger is read.
    arguments.insert(arguments.begin(), {"ledger", "--database", kUrl});
    return tool(arguments);
  }

  // The connection that makeLedger returns is dropped at once, which closes it before the tool
  // opens the file.
  static void fill(const std::vector<FixtureWeek>& weeks) { makeLedger(kUrl, weeks); }
};

// The numbers after the payroll number are regular, overtime, sick, vacation and other hours, then
// the wages in cents. The second week has no sales, which the tests need to tell an empty amount
// from 0 and to check sales per hour.
const std::vector<FixtureWeek> kTwoWeeks = {
    {"Main Street",
     "2026-05-10",
     {{"Deli", "Baker, Anne", "1001", 40, 4.5, 0, 8, 0, 61738},
      {"Deli", "Cole, Ben", "1002", 20, 0, 0, 0, 1, 20000}},
     {{"Deli", 250000}}},
    {"Main Street",
     "2026-05-17",
     {{"Deli", "Baker, Anne", "1001", 38, 0, 2, 0, 0, 45600}},
     {{"Deli", std::nullopt}}},
};

TEST_F(LedgerCommandTest, WeeksAndReportAsText) {
  fill(kTwoWeeks);
  const ToolRun weeks = ledger({"weeks"});
  EXPECT_EQ(weeks.status, 0) << weeks.err;
  // Paid hours are regular and overtime only: 40 + 4.5 + 20 = 64.50, without the 8 vacation hours
  // and the 1 other. The payroll is 617.38 + 200.00 = 817.38. The time of recording is cut to the
  // minute.
  EXPECT_EQ(weeks.out,
            "Store        Week       Staff Paid hours    Payroll      Sales Recorded\n"
            "Main Street  2026-05-10     2      64.50     817.38    2500.00 2026-05-10 18:30\n"
            "Main Street  2026-05-17     1      38.00     456.00            2026-05-17 18:30\n");

  const ToolRun report = ledger({"report", "--by", "department"});
  EXPECT_EQ(report.status, 0) << report.err;
  // Both weeks are summed: 98 + 4.5 = 102.50 paid hours, and overtime is 4.5 / 102.5 = 4.39 %.
  // Sales per hour count only the hours of weeks with sales, 2500 / 64.5 = 38.76; dividing by all
  // 102.5 hours would give 24.39.
  EXPECT_EQ(report.out,
            "Hours and wages by department, weeks starting 2026-05-10 to 2026-05-17\n"
            "Department                      Sales  Sales/hour Weeks Overtime %        Wages\n"
            "            Regular    Overtime        Sick    Vacation       Other  Paid hours\n"
            "-------------------------------------------------------------------------------\n"
            "Store: Main Street\n"
            "Deli                          2500.00       38.76     2       4.39      1273.38\n"
            "              98.00        4.50        2.00        8.00        1.00      102.50\n"
            "-------------------------------------------------------------------------------\n"
            "Total                         2500.00       38.76     2       4.39      1273.38\n"
            "              98.00        4.50        2.00        8.00        1.00      102.50\n");
  // By employee unless told otherwise.
  EXPECT_EQ(ledger({"report"}).out, ledger({"report", "--by", "employee"}).out);
}

// Long names are cut at a character; every grouping's lines fit 80 columns.
TEST_F(LedgerCommandTest, TextFitsEightyColumns) {
  // ë takes two bytes, so the name has 74 characters in 75 bytes. That makes a cut or padding that
  // counts bytes show up. The substr(0, 19) below also counts bytes but ends well after the ë, so
  // it does not split it.
  const std::string longName = "Zo\xc3\xab " + std::string(70, 'x');
  fill({{longName,
         "2026-05-10",
         {{longName.substr(0, 19), longName, "123456789", 12345.5, 999.25, 0, 0, 0, 123456789}},
         {{longName.substr(0, 19), 99999999}}}});
  for (const char* by : {"employee", "department", "week", "store"}) {
    const ToolRun run = ledger({"report", "--by", by});
    ASSERT_EQ(run.status, 0) << run.err;
    // The long name is also the store's name, so its beginning must appear under each grouping,
    // with the ë whole.
    EXPECT_NE(run.out.find("Zo\xc3\xab xxx"), std::string::npos) << by;
    for (const std::string& line : linesOf(run.out))
      EXPECT_LE(characters(line), 79u) << by << ": " << line;
  }
  for (const std::string& line : linesOf(ledger({"weeks"}).out))
    EXPECT_LE(characters(line), 79u) << line;
}

// CSV and JSON must have the same columns in the same order, so each case has one header that both
// are held against.
TEST_F(LedgerCommandTest, CsvAndJsonColumns) {
  fill(kTwoWeeks);
  const struct {
    std::vector<std::string> arguments;
    const char* header;
  } cases[] = {
      {{"weeks"}, "store,week_starting,employees,paid_hours,payroll,sales,recorded_at"},
      {{"report"},
       "store,name,payroll_number,regular,overtime,sick,vacation,other,paid_hours,"
       "overtime_percent,wages,weeks"},
      {{"report", "--by", "department"},
       "store,department,regular,overtime,sick,vacation,other,paid_hours,overtime_percent,wages,"
       "sales,sales_per_hour,weeks"},
      {{"report", "--by", "week"},
       "store,week_starting,regular,overtime,sick,vacation,other,paid_hours,overtime_percent,"
       "wages,weeks"},
      {{"report", "--by", "store"},
       "store,regular,overtime,sick,vacation,other,paid_hours,overtime_percent,wages,weeks"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> csvLine = c.arguments, jsonLine = c.arguments;
    csvLine.insert(csvLine.end(), {"--format", "csv"});
    jsonLine.insert(jsonLine.end(), {"--format", "json"});
    const ToolRun csv = ledger(csvLine);
    ASSERT_EQ(csv.status, 0) << csv.err;
    const auto records = parseCsv(csv.out);
    ASSERT_FALSE(records.empty());
    std::string header;
    // Joins the parsed fields with commas again, with none before the first.
    for (const std::string& field : records[0]) header += (header.empty() ? "" : ",") + field;
    EXPECT_EQ(header, c.header);
    const ToolRun json = ledger(jsonLine);
    ASSERT_EQ(json.status, 0) << json.err;
    const nlohmann::ordered_json rows = nlohmann::ordered_json::parse(json.out);
    // The CSV has one record more than the JSON has rows, its header. The rows must not be empty,
    // as the keys are read from the first one.
    ASSERT_EQ(rows.size(), records.size() - 1) << c.header;
    std::string keys;
    // ordered_json keeps the keys as they stand in the text; plain nlohmann::json would sort them
    // by name and hide a wrong order.
    for (const auto& item : rows[0].items()) keys += (keys.empty() ? "" : ",") + item.key();
    EXPECT_EQ(keys, c.header);
  }
  const auto weeks = parseCsv(ledger({"weeks", "--format", "csv"}).out);
  // Unlike the text layout, CSV keeps the recording time in full, with the seconds and the Z.
  EXPECT_EQ(weeks[1], (std::vector<std::string>{"Main Street", "2026-05-10", "2", "64.50", "817.38",
                                                "2500.00", "2026-05-10T18:30:05Z"}));
  EXPECT_EQ(weeks[2][5], "");  // recorded without sales
  const nlohmann::json byDepartment =
      nlohmann::json::parse(ledger({"report", "--by", "department", "--format", "json"}).out);
  // Amounts are JSON numbers in whole currency units, not strings and not cents. Sales per hour
  // are already rounded to two decimals: 38.76, not 38.7596...
  EXPECT_EQ(byDepartment[0]["sales"], 2500.0);
  EXPECT_EQ(byDepartment[0]["sales_per_hour"], 38.76);
  EXPECT_EQ(byDepartment[0]["weeks"], 2);
  EXPECT_EQ(byDepartment[0]["wages"], 1273.38);
}

// With --output the report goes to the file and nothing to standard output. An output path that is
// the ledger itself is a usage error, found before a byte of it changes.
TEST_F(LedgerCommandTest, OutputIsReplacedWholeAndNeverTheLedger) {
  fill(kTwoWeeks);
  writeFileBytes("report.txt", "old");
  const ToolRun run = ledger({"report", "--output", "report.txt"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
  // Equality with the printed report also shows that nothing of the old content is left.
  EXPECT_EQ(readFileBytes("report.txt"), ledger({"report"}).out);

  const std::string before = readFileBytes("ledger.sqlite");
  const ToolRun over = ledger({"weeks", "--output", "ledger.sqlite"});
  EXPECT_EQ(over.status, 2);
  EXPECT_EQ(over.err, "payrota-tool: --output ledger.sqlite is the ledger; it is never written\n");
  EXPECT_EQ(readFileBytes("ledger.sqlite"), before);
}

// Reading a ledger that is not there is no error: there are simply no weeks, in each format, with
// status 0. A ledger that exists but has no weeks must read the same.
TEST_F(LedgerCommandTest, MissingOrEmptyLedgerHasNoWeeks) {
  for (const char* format : {"text", "csv", "json"}) {
    const ToolRun weeks = ledger({"weeks", "--format", format});
    EXPECT_EQ(weeks.status, 0) << weeks.err;
    EXPECT_EQ(weeks.err, "");
    const ToolRun report = ledger({"report", "--format", format});
    EXPECT_EQ(report.status, 0) << report.err;
  }
  EXPECT_EQ(ledger({"weeks"}).out, "No weeks are recorded in the ledger sqlite:ledger.sqlite.\n");
  EXPECT_EQ(ledger({"report"}).out, "No recorded weeks in the range.\n");
  EXPECT_EQ(ledger({"weeks", "--format", "json"}).out, "[]\n");
  // Checked after all the commands above: opening an SQLite file in the usual way would create it,
  // but a command that only reads must leave nothing behind.
  EXPECT_FALSE(exists("ledger.sqlite"));
  EXPECT_FALSE(exists("ledger.sqlite-wal"));

  fill({});
  EXPECT_EQ(ledger({"weeks"}).out, "No weeks are recorded in the ledger sqlite:ledger.sqlite.\n");
  // A CSV without rows still has its header, and its line ends with \r\n, unlike the text and JSON
  // output.
  EXPECT_EQ(ledger({"report", "--format", "csv"}).out,
            "store,name,payroll_number,regular,overtime,sick,vacation,other,paid_hours,"
            "overtime_percent,wages,weeks\r\n");
}

TEST_F(LedgerCommandTest, ForeignOrNewerDatabaseIsOneLine) {
  // The file is no SQLite database, so both commands must fail with status 1 and a single line of
  // their own.
  writeFileBytes("ledger.sqlite", "not a database, only text that is long enough to be read\n");
  for (const char* command : {"weeks", "report"}) {
    const ToolRun run = ledger({command});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(linesOf(run.err).size(), 1u) << run.err;
    EXPECT_EQ(run.err.rfind("payrota-tool: ", 0), 0u) << run.err;
  }
  // The text file has to go first, because the ledger below is made at the same path.
  std::remove("ledger.sqlite");

  // The connection is kept this time, since the version is changed through it after the ledger is
  // filled.
  const std::unique_ptr<Database> db = makeLedger(kUrl, kTwoWeeks);
  runOrFail(*db, "UPDATE ledger_meta SET value = '9' WHERE key = 'schema_version'", {});
  const ToolRun newer = ledger({"weeks"});
  EXPECT_EQ(newer.status, 1);
  // The message must name the version it found, so that the user can see why the ledger is
  // refused.
  EXPECT_NE(newer.err.find("schema version 9"), std::string::npos) << newer.err;
  EXPECT_EQ(linesOf(newer.err).size(), 1u) << newer.err;
}

// Here the whole message is compared. 2026-02-30 has the right form but is no day of the calendar
// and gets the same message as a wrong form.
TEST_F(LedgerCommandTest, UsageErrors) {
  const struct {
    std::vector<std::string> arguments;
    const char* line;
  } cases[] = {
      {{"report", "--from", "2026-02-30"},
       "payrota-tool: --from 2026-02-30 is not a date of the form YYYY-MM-DD\n"},
      {{"report", "--to", "26-01-01"},
       "payrota-tool: --to 26-01-01 is not a date of the form YYYY-MM-DD\n"},
      {{"report", "--from", "2026-03-02", "--to", "2026-03-01"},
       "payrota-tool: --from 2026-03-02 is after --to 2026-03-01\n"},
      {{"report", "--by", "month"},
       "payrota-tool: unknown grouping \"month\" (employee, department, week or store)\n"},
      {{"weeks", "--format", "xml"}, "payrota-tool: unknown format \"xml\" (text, csv or json)\n"},
      {{"weeks", "--output", "employee.dat"},
       "payrota-tool: --output employee.dat is a data file of the store; it is never written\n"},
  };
  for (const auto& c : cases) {
    const ToolRun run = ledger(c.arguments);
    EXPECT_EQ(run.status, 2) << c.line;
    EXPECT_EQ(run.err, c.line);
    EXPECT_EQ(run.out, "");
  }
  // None of these commands may create a ledger.
  EXPECT_FALSE(exists("ledger.sqlite"));
}

}  // namespace
