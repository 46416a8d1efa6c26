// payrota-tool's `ledger record` of the bench store into a new SQLite
// ledger (default settings), against the least that recording needs: the
// same rows, built beforehand, inserted through the SQLite library into a
// new database with the ledger's tables, in one transaction, one prepared
// statement per table.
#include <sqlite3.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "bench/bench_failure.h"
#include "bench/bench_groups.h"
#include "bench/bench_table.h"
#include "bench/measure.h"
#include "ledger/ledger_tables.h"
#include "store/store_reader.h"
#include "store/week.h"
#include "tool/ledger_week_rows.h"
#include "tool/tool_command_line.h"

namespace {

// A relative name that the tool's URL, the direct SQLite calls and the removal share, so all of
// them must resolve it in the same directory.
constexpr const char* kLedgerFile = "bench-ledger.sqlite";

// SQLite's side files go with the database: a journal left from an earlier run could be taken for
// one of the new file. The result of remove is ignored because most of these files are usually
// absent.
void removeLedger() {
  for (const char* suffix : {"", "-wal", "-shm", "-journal"})
    std::remove((std::string(kLedgerFile) + suffix).c_str());
}

// Only the runTool call is timed; removing the old ledger and putting the arguments together
// happen before the clock starts.
double runRecord(const BenchStore& store) {
  removeLedger();
  const std::string database = std::string("sqlite:") + kLedgerFile;
  const char* argv[] = {"payrota-tool",
                        "-C",
                        store.directory.path().c_str(),
                        "ledger",
                        "--database",
                        database.c_str(),
                        "record",
                        "--week-starting",
                        "2026-05-17"};
  std::ostringstream out, err;
  const double start = nowSeconds();
  // The 9 is the number of strings in argv and must change with them. What the tool prints to out
  // is dropped, while err goes into the failure message.
  const int status = runTool(9, argv, out, err);
  const double seconds = nowSeconds() - start;
  if (status != 0) benchFailed("payrota-tool ledger record failed: " + err.str());
  return seconds;
}

// sqlite3_step reports success as SQLITE_ROW or SQLITE_DONE, the other calls as SQLITE_OK, so one
// check serves them all. The message is the connection's latest, so check must come before another
// call on db.
void check(sqlite3* db, int code) {
  if (code != SQLITE_OK && code != SQLITE_DONE && code != SQLITE_ROW)
    benchFailed(std::string("the ledger limit: ") + sqlite3_errmsg(db));
}

void execute(sqlite3* db, const std::string& sql) {
  check(db, sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr));
}

// One prepared INSERT, bound column by column from the left.
class Insert {
 public:
  // The SQL is compiled once here and then stepped again for each run().
  Insert(sqlite3* db, const char* sql) : db_(db) {
    check(db, sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr));
  }
  ~Insert() { sqlite3_finalize(statement_); }
  // SQLITE_STATIC makes SQLite keep the pointer instead of copying, so value must stay alive and
  // unchanged until run() has stepped; a temporary must not be passed. The index is raised first
  // because SQLite counts parameters from 1.
  Insert& text(const std::string& value) {
    check(db_, sqlite3_bind_text(statement_, ++column_, value.data(),
                                 static_cast<int>(value.size()), SQLITE_STATIC));
    return *this;
  }
  Insert& integer(std::int64_t value) {
    check(db_, sqlite3_bind_int64(statement_, ++column_, value));
    return *this;
  }
  Insert& real(double value) {
    check(db_, sqlite3_bind_double(statement_, ++column_, value));
    return *this;
  }
  // An empty value is stored as NULL, not as 0. Just one branch is evaluated, so the column
  // advances by one either way.
  Insert& cents(const std::optional<std::int64_t>& value) {
    check(db_, value ? sqlite3_bind_int64(statement_, ++column_, *value)
                     : sqlite3_bind_null(statement_, ++column_));
    return *this;
  }
  // Fills six columns. The INSERTs name no columns, so this order has to be that of the tables.
  Insert& hours(const LedgerHours& h) {
    return real(h.regular)
        .real(h.overtime)
        .real(h.sick)
        .real(h.vacation)
        .real(h.other)
        .real(h.paid);
  }
  // A reset readies the statement for the next row but keeps the old bindings, so a row that binds
  // too few columns would silently repeat values of the row before.
  void run() {
    check(db_, sqlite3_step(statement_));
    sqlite3_reset(statement_);
    column_ = 0;
  }

 private:
  sqlite3* db_;
  sqlite3_stmt* statement_ = nullptr;
  int column_ = 0;
};

// The clock covers opening, creating the tables, inserting, committing and closing; the rows in
// week were built before.
double runLimit(const LedgerWeek& week) {
  removeLedger();
  const double start = nowSeconds();
  sqlite3* db = nullptr;
  check(db, sqlite3_open(kLedgerFile, &db));
  // Without an explicit transaction each statement would commit on its own and pay for its own
  // syncs, which would make the limit far slower than it need be.
  execute(db, "BEGIN");
  execute(db, "CREATE TABLE ledger_meta (key TEXT PRIMARY KEY, value TEXT NOT NULL)");
  execute(db, "INSERT INTO ledger_meta VALUES ('schema_version', '1')");
  // The tables come from the ledger's own schema statements, run in their given order, so the rows
  // below meet the same columns as those of the recording.
  for (const SchemaStep& step : ledgerSchemaSteps())
    for (const std::string& statement : step.statements) execute(db, statement);
  {
    // The block around the Inserts ends their lives before COMMIT and sqlite3_close; sqlite3_close
    // refuses a connection that still has unfinalized statements. The 13 places here are three
    // texts, the employee count, six hours, payroll, planned hours and sales.
    Insert weekRow(db, "INSERT INTO ledger_weeks VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)");
    weekRow.text(week.store).text(week.weekStarting).text(week.recordedAt);
    weekRow.integer(static_cast<std::int64_t>(week.employees.size())).hours(week.hours);
    weekRow.integer(week.payrollCents).real(week.plannedHours).cents(week.salesCents).run();
    Insert employee(db, "INSERT INTO ledger_employees VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    for (std::size_t i = 0; i < week.employees.size(); ++i) {
      const LedgerEmployee& e = week.employees[i];
      // The index, counted from 0, is stored with the row and so keeps the order of
      // week.employees.
      employee.text(week.store).text(week.weekStarting).integer(static_cast<std::int64_t>(i));
      employee.text(e.department).text(e.name).text(e.payrollNumber).integer(e.baseRateCents);
      employee.text(e.employment).hours(e.hours).integer(e.wagesCents).real(e.plannedHours).run();
    }
    Insert shift(db, "INSERT INTO ledger_shifts VALUES (?,?,?,?,?,?,?)");
    for (const LedgerShift& s : week.shifts)
      shift.text(week.store)
          .text(week.weekStarting)
          .integer(s.position)
          .integer(s.day)
          .text(s.start)
          .text(s.end)
          .real(s.hours)
          .run();
    Insert department(db, "INSERT INTO ledger_departments VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    for (std::size_t i = 0; i < week.departments.size(); ++i) {
      const LedgerDepartment& d = week.departments[i];
      department.text(week.store)
          .text(week.weekStarting)
          .integer(static_cast<std::int64_t>(i))
          .text(d.name);
      // The statement has 14 places: four before this loop and three after it, so dayHours must
      // give exactly seven values.
      for (const double hours : d.dayHours) department.real(hours);
      department.real(d.plannedHours).integer(d.plannedWagesCents).cents(d.salesCents).run();
    }
  }
  execute(db, "COMMIT");
  sqlite3_close(db);
  return nowSeconds() - start;
}

// The rows the ledger file holds, as one text: counts and sums of each
// table, to tell that both wrote the same.
std::string ledgerSummary() {
  // Opened read-only, a missing ledger is an error instead of a new empty database.
  sqlite3* db = nullptr;
  check(db, sqlite3_open_v2(kLedgerFile, &db, SQLITE_OPEN_READONLY, nullptr));
  std::string summary;
  // The time of recording is not among these columns, so it may differ between the two ledgers
  // without failing the comparison.
  for (const char* sql :
       {"SELECT COUNT(*), SUM(wages_cents), SUM(regular), TOTAL(LENGTH(name)) FROM "
        "ledger_employees",
        "SELECT COUNT(*), SUM(hours) FROM ledger_shifts",
        "SELECT COUNT(*), SUM(planned_wages_cents) FROM ledger_departments",
        "SELECT employees, payroll_cents, paid_hours FROM ledger_weeks"}) {
    sqlite3_stmt* statement = nullptr;
    check(db, sqlite3_prepare_v2(db, sql, -1, &statement, nullptr));
    // The space after each value keeps neighbouring figures apart: 1 and 23 would otherwise read
    // the same as 12 and 3.
    while (sqlite3_step(statement) == SQLITE_ROW)
      for (int i = 0; i < sqlite3_column_count(statement); ++i)
        summary +=
            reinterpret_cast<const char*>(sqlite3_column_text(statement, i)) + std::string(" ");
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return summary;
}

// The week as the recording builds it, from the store's files.
LedgerWeek benchWeek(const BenchStore& store) {
  StoreFile employeeFile, departmentFile;
  std::string why;
  if (!readStoreRecords(store.directory.path(), employeeFile, departmentFile, why))
    benchFailed(why);
  const std::vector<EmployeeRecord> employees = decodeEmployees(employeeFile.bytes);
  LedgerWeek week;
  week.store = "bench";
  // The same week that runRecord names on the tool's command line.
  week.weekStarting = "2026-05-17";
  week.recordedAt = "2026-05-17T00:00:00Z";
  if (!buildLedgerWeek(employees, decodeDepartments(departmentFile.bytes),
                       computeWeek(recordPointers(employees)), week, why))
    benchFailed(why);
  return week;
}

}  // namespace

void benchLedgerRecord(const BenchStore& store) {
  // One untimed run of each side comes first. The summary of the recording has to be read before
  // runLimit, which removes the ledger and writes its own under the same name.
  const LedgerWeek week = benchWeek(store);
  runRecord(store);
  const std::string recorded = ledgerSummary();
  runLimit(week);
  if (ledgerSummary() != recorded)
    benchFailed("the limit of ledger record does not write the rows the recording writes");
  // Each run removes the ledger before its clock starts, so both sides create a new database each
  // time; week is built once and shared by the limit's runs.
  const PairedMedians m = alternate(
      11, [&] { return runRecord(store); }, [&] { return runLimit(week); });
  addBenchRow({"payrota-tool ledger record (SQLite)", store.employees, Unit::kSeconds, m.project,
               m.limit, 2.0, m.runs,
               "the same rows, built beforehand, inserted through SQLite into a new database with "
               "the ledger's tables, in one transaction, one prepared statement per table"});
  removeLedger();
}
