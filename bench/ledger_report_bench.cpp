// payrota-tool's ledger report by employee over 52 recorded weeks of the
// store (SQLite), written as text to a file, against the least it needs:
// the same grouped statement with the same bound range, prepared and
// stepped straight through SQLite's C interface, every column of every row
// read, nothing formatted or written.
#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "bench/bench_failure.h"
#include "bench/bench_groups.h"
#include "bench/bench_table.h"
#include "bench/measure.h"
#include "ledger/ledger_report.h"
#include "tool/calendar_date.h"
#include "tool/tool_command_line.h"

namespace {

// Counted from 0, so the Sundays run from 2026-01-04 to 2026-12-27, which is 51 weeks later.
constexpr int kWeeks = 52;
constexpr const char* kLedgerFile = "report-bench.sqlite";
constexpr const char* kReportFile = "report.txt";

// Zero padding gives each part a fixed width, so for four-digit years the order of the texts is
// the order of the dates.
std::string dateText(const CalendarDate& date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}

// The Sunday `weeks` weeks after 2026-01-04.
std::string sundayAfter(int weeks) {
  // The step is given in minutes: one week is 10080 of them and leads to 2026-01-11.
  return dateText(minutesAfter(CalendarDate{2026, 1, 4}, 7L * 24 * 60 * weeks).date);
}

// argv holds pointers into words, which outlives the call. The tool's normal output is dropped;
// err is overwritten on each call, also on success.
int tool(const std::vector<std::string>& words, std::string& err) {
  std::vector<const char*> argv;
  for (const std::string& word : words) argv.push_back(word.c_str());
  std::ostringstream out, errors;
  const int status = runTool(static_cast<int>(argv.size()), argv.data(), out, errors);
  err = errors.str();
  return status;
}

std::string ledgerUrl() { return std::string("sqlite:") + kLedgerFile; }

// The store's week recorded 52 times, a week apart.
void recordWeeks(const BenchStore& store) {
  // Weeks left by an earlier run would otherwise remain in the ledger and could change the rows
  // reported.
  std::remove(kLedgerFile);
  std::string err;
  for (int week = 0; week < kWeeks; ++week)
    if (tool({"payrota-tool", "-C", store.directory.path(), "ledger", "--database", ledgerUrl(),
              "record", "--week-starting", sundayAfter(week)},
             err) != 0)
      benchFailed("payrota-tool ledger record failed: " + err);
}

// The range matches the one runLimit binds. No grouping is named, so the tool's default has to
// agree with kEmployee there. The text and CSV reports differ only in format and file, which lets
// the CSV row count vouch for the timed text report.
std::vector<std::string> reportLine(const std::string& format, const std::string& output) {
  return {"payrota-tool",
          "-C",
          ".",
          "ledger",
          "--database",
          ledgerUrl(),
          "report",
          "--from",
          sundayAfter(0),
          "--to",
          sundayAfter(kWeeks - 1),
          "--format",
          format,
          "--output",
          output};
}

// The time includes building the argument list as well as the tool's whole run.
double runReport() {
  std::string err;
  const double start = nowSeconds();
  const int status = tool(reportLine("text", kReportFile), err);
  const double seconds = nowSeconds() - start;
  if (status != 0) benchFailed("payrota-tool ledger report failed: " + err);
  return seconds;
}

// The grouped statement alone; gives its rows through rows.
double runLimit(std::size_t& rows) {
  // The SQL and its values come from the ledger's own report code and are made before the clock
  // starts, so the limit runs the same query without paying for its construction.
  const ReportStatement statement = reportStatement(
      ReportGrouping::kEmployee, ReportRange{sundayAfter(0), sundayAfter(kWeeks - 1), ""});
  const double start = nowSeconds();
  sqlite3* db = nullptr;
  sqlite3_stmt* step = nullptr;
  if (sqlite3_open_v2(kLedgerFile, &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(db, statement.sql.c_str(), -1, &step, nullptr) != SQLITE_OK)
    benchFailed(std::string("the report's limit cannot prepare its statement: ") +
                sqlite3_errmsg(db));
  // The parameters are named $1, $2 and so on. SQLite numbers such names by first appearance, not
  // by their digits, so the index is looked up by name. std::get throws if a value is not a
  // string.
  for (std::size_t i = 0; i < statement.values.size(); ++i) {
    const std::string& value = std::get<std::string>(statement.values[i]);
    std::string name = "$";
    name += std::to_string(i + 1);
    const int at = sqlite3_bind_parameter_index(step, name.c_str());
    // The bytes are not copied; statement outlives the last step, so the pointers stay valid.
    sqlite3_bind_text(step, at, value.c_str(), static_cast<int>(value.size()), SQLITE_STATIC);
  }
  rows = 0;
  // Takes in something from each column: the byte length of a text, otherwise the number, with
  // NULL read as 0.
  double sink = 0;
  int result;
  while ((result = sqlite3_step(step)) == SQLITE_ROW) {
    ++rows;
    for (int column = 0; column < sqlite3_column_count(step); ++column) {
      if (sqlite3_column_type(step, column) == SQLITE_TEXT)
        sink += sqlite3_column_bytes(step, column);
      else
        sink += sqlite3_column_double(step, column);
    }
  }
  // The loop also ends on an error; only SQLITE_DONE shows that all rows were read.
  if (result != SQLITE_DONE) benchFailed("the report's limit cannot step its statement");
  sqlite3_finalize(step);
  sqlite3_close(db);
  const double seconds = nowSeconds() - start;
  // Checked after the clock has stopped; it also gives the sum a use.
  if (sink < 0) benchFailed("the report's limit read negative figures");
  return seconds;
}

// The heading line is not counted, so 1001 lines give 1000 rows; a missing or empty file gives 0.
// This relies on no field holding a line break.
std::size_t csvRows(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::size_t lines = 0;
  for (std::string line; std::getline(in, line);) ++lines;
  return lines == 0 ? 0 : lines - 1;
}

}  // namespace

void benchLedgerReport(const BenchStore& store) {
  // A year of the smallest store: 52,000 employee weeks.
  if (store.employees != 1000) return;
  // The ledger and the reports have relative names, so this directory has to stay current until
  // the last run.
  ScratchDirectory place(ScratchDirectory::kMakeCurrent, "payrota-bench-ledger");
  recordWeeks(store);
  std::size_t rows = 0;
  // An untimed run for the row count. Zero rows are refused below, since two empty results would
  // agree without proving anything.
  runLimit(rows);
  std::string err;
  if (tool(reportLine("csv", "report.csv"), err) != 0 || rows == 0 || csvRows("report.csv") != rows)
    benchFailed("the ledger report and its limit do not give the same rows");
  // The timed limit still counts its rows, but the count is not used.
  const PairedMedians m = alternate(
      11, [] { return runReport(); },
      [] {
        std::size_t count = 0;
        return runLimit(count);
      });
  addBenchRow({"ledger report, 52 weeks (SQLite)", store.employees, Unit::kSeconds, m.project,
               m.limit, 2.0, m.runs,
               "the same grouped statement with the same bound range, stepped through SQLite's C "
               "interface, every column of every row read, nothing formatted or written"});
}
