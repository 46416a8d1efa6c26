/*
 * Records a store's week in a ledger or removes one. Recording checks the typed options first,
 * then reads the store and works out the week with its sales, and opens the ledger only when all
 * that has succeeded, so a bad option or an unreadable store never creates one. Removing needs no
 * store records, only the store's name, the week and the ledger. In both, the first step that
 * fails ends the command with its reason in why, and the line on out comes after the ledger's work
 * is done.
 */
#include "tool/ledger_commands.h"

#include <ctime>

#include "base/clock.h"
#include "ledger/ledger_tables.h"
#include "ledger/schema_version.h"
#include "ledger/week_writer.h"
#include "store/store_reader.h"
#include "store/week.h"
#include "tool/command_output.h"
#include "tool/ledger_database.h"
#include "tool/ledger_week_rows.h"
#include "tool/money_cents.h"
#include "tool/week_starting.h"
#include "tool/weekly_report_sales.h"

namespace {

// "2026-12-26T05:41:56Z"
std::string utcStamp(std::time_t t) {
  std::tm parts{};
  gmtime_r(&t, &parts);
  // The stamp takes 20 characters and a closing null for a year of four digits.
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
  return text;
}

std::string employeeCount(std::int64_t count) {
  return std::to_string(count) + (count == 1 ? " employee" : " employees");
}

std::string weekName(const std::string& store, const std::string& weekStarting) {
  return store + ", week starting " + weekStarting;
}

// Gives the week its sales: typed (an unknown department is a usage
// error), or else from weekly.rpt; warning says why it has none. False with
// the exit status on a usage error or a sum too large.
bool takeSales(const std::string& store, const LedgerOptions& options,
               std::vector<NamedSales> sales, const std::vector<EmployeeRecord>& employees,
               const WeekFigures& figures, LedgerWeek& week, std::string& warning, int& status,
               std::string& why) {
  // Typed names are looked up in week, so buildLedgerWeek must have filled it before this is
  // called.
  if (options.salesGiven) {
    if (const NamedSales* unknown = unknownDepartment(week, sales)) {
      why = "--sales: the store has no department " + shownSalesText(unknown->department);
      status = kExitUsage;
      return false;
    }
  } else if (!weeklyReportSales(store, employees, figures, sales, warning)) {
    // Having no sales from the report is not a failure: week stays as it is, and the caller prints
    // the warning.
    warning += "; the week is recorded without sales";
    return true;
  }
  // Set before the call so that a refusal by applySales ends as a failed command, not as the usage
  // error above.
  status = kExitFailed;
  return applySales(week, sales, why);
}

bool readWeek(const std::string& store, std::vector<EmployeeRecord>& employees,
              std::vector<DepartmentRecord>& departments, std::string& why) {
  StoreFile employeeFile, departmentFile;
  // Both files are read before either is decoded, so a failure leaves the two lists untouched.
  if (!readStoreRecords(store, employeeFile, departmentFile, why)) return false;
  employees = decodeEmployees(employeeFile.bytes);
  departments = decodeDepartments(departmentFile.bytes);
  return true;
}

}  // namespace

int runLedgerRecord(const std::string& store, const LedgerOptions& options, ToolStreams streams) {
  CalendarDate sunday;
  std::string why;
  // The parse serves as the check of the date; the week is recorded under the text as it was
  // typed.
  if (!parseWeekStarting(options.weekStarting, sunday, why))
    return reportFailure(streams.err, why, kExitUsage);
  std::vector<NamedSales> typed;
  // Typed sales are parsed before the store is read, so a mistake in the list is reported as a
  // usage error even when the store cannot be read.
  if (options.salesGiven && !parseSalesOption(options.sales, typed, why))
    return reportFailure(streams.err, why, kExitUsage);

  std::vector<EmployeeRecord> employees;
  std::vector<DepartmentRecord> departments;
  if (!readWeek(store, employees, departments, why))
    return reportFailure(streams.err, why, kExitFailed);
  const WeekFigures figures = computeWeek(recordPointers(employees));
  LedgerWeek week;
  week.store = options.storeName;
  week.weekStarting = options.weekStarting;
  week.recordedAt = utcStamp(currentTime());
  if (!buildLedgerWeek(employees, departments, figures, week, why))
    return reportFailure(streams.err, why, kExitFailed);
  std::string warning;
  int status = kExitFailed;
  if (!takeSales(store, options, std::move(typed), employees, figures, week, warning, status, why))
    return reportFailure(streams.err, why, status);

  // The true lets the first recorded week start a new ledger. Removing a week passes false, so a
  // wrong path does not leave an empty ledger behind.
  const std::unique_ptr<Database> db = openLedger(options.database, store, true, why);
  bool replaced = false;
  // The order matters: the tables must be there before the week is written, and the chain stops at
  // the first step that fails.
  if (!db || !prepareSchema(*db, ledgerSchemaSteps(), why) || !recordWeek(*db, week, replaced, why))
    return reportFailure(streams.err, why, kExitFailed);

  // Held back until the week is in the ledger, because its text says that the week is recorded.
  if (!warning.empty()) reportWarning(streams.err, warning);
  // Only a week whose sales are not set prints "no sales"; sales of zero are still shown as an
  // amount.
  streams.out << (replaced ? "Replaced " : "Recorded ") << weekName(week.store, week.weekStarting)
              << ": " << employeeCount(static_cast<std::int64_t>(week.employees.size()))
              << ", payroll " << groupedCentsText(week.payrollCents) << ", "
              << (week.salesCents ? "sales " + groupedCentsText(*week.salesCents) : "no sales")
              << "\n";
  return kExitDone;
}

int runLedgerForget(const std::string& store, const LedgerOptions& options, ToolStreams streams) {
  CalendarDate sunday;
  std::string why;
  if (!parseWeekStarting(options.weekStarting, sunday, why))
    return reportFailure(streams.err, why, kExitUsage);
  const std::unique_ptr<Database> db = openLedger(options.database, store, false, why);
  if (!db) return reportFailure(streams.err, why, kExitFailed);
  bool empty = false;
  if (!checkSchema(*db, kLedgerSchemaVersion, empty, why))
    return reportFailure(streams.err, why, kExitFailed);
  ForgottenWeek forgotten;
  // An empty ledger skips the removal, as it has no week to look for, and goes straight to the
  // test of found.
  if (!empty && !forgetWeek(*db, options.storeName, options.weekStarting, forgotten, why))
    return reportFailure(streams.err, why, kExitFailed);
  if (!forgotten.found)
    return reportFailure(streams.err,
                         "the ledger " + db->name() + " has no week starting " +
                             options.weekStarting + " of " + options.storeName,
                         kExitFailed);
  streams.out << "Forgot " << weekName(options.storeName, options.weekStarting) << ": "
              << employeeCount(forgotten.employees) << ", payroll "
              << groupedCentsText(forgotten.payrollCents) << "\n";
  return kExitDone;
}
