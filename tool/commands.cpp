#include "tool/commands.h"

#include "base/clock.h"
#include "store/record_files.h"
#include "store/store_reader.h"
#include "tool/calendar_date.h"
#include "tool/command_output.h"
#include "tool/csv.h"
#include "tool/exports.h"
#include "tool/json_table.h"
#include "tool/record_text.h"
#include "tool/store_archive.h"
#include "tool/store_check.h"

namespace {

bool exportTable(const std::string& store, const ExportOptions& options, Table& table,
                 std::string& why, std::vector<std::string>& warnings) {
  if (options.kind == ExportKind::kDepartments) {
    std::vector<DepartmentRecord> departments;
    if (!readDepartments(store, departments, why, warnings)) return false;
    table = departmentsTable(departments);
    return true;
  }
  std::vector<EmployeeRecord> employees;
  if (!readEmployees(store, employees, why, warnings)) return false;
  switch (options.kind) {
    case ExportKind::kEmployees:
      table = employeesTable(employees);
      break;
    case ExportKind::kHours:
      table = hoursTable(employees, options.totals);
      break;
    case ExportKind::kSchedule:
      table = scheduleTable(employees);
      break;
    case ExportKind::kDepartments:
      break;
  }
  return true;
}

std::string recordCount(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " record" : " records");
}

}  // namespace

int runExport(const std::string& store, const ExportOptions& options, ToolStreams streams) {
  if (!outputAllowed(store, options.output, streams.err)) return kExitUsage;
  Table table;
  std::string why;
  std::vector<std::string> warnings;
  const bool read = exportTable(store, options, table, why, warnings);
  for (const std::string& warning : warnings) reportWarning(streams.err, warning);
  if (!read) return reportFailure(streams.err, why, kExitFailed);
  return deliverOutput(options.output, options.json ? tableAsJson(table) : tableAsCsv(table),
                       streams);
}

int runCalendar(const std::string& store, const CalendarOptions& options, ToolStreams streams) {
  CalendarDate sunday;
  if (!parseIsoDate(options.weekStarting, sunday))
    return reportFailure(
        streams.err,
        "--week-starting " + options.weekStarting + " is not a date of the form YYYY-MM-DD",
        kExitUsage);
  const int weekday = weekdayOf(sunday);
  if (weekday != 0)
    return reportFailure(streams.err,
                         "--week-starting " + options.weekStarting + " is a " + kDayNames[weekday] +
                             "; the week starts on a Sunday",
                         kExitUsage);
  if (!outputAllowed(store, options.output, streams.err)) return kExitUsage;

  std::vector<EmployeeRecord> employees;
  std::string why;
  std::vector<std::string> warnings;
  if (!readEmployees(store, employees, why, warnings))
    return reportFailure(streams.err, why, kExitFailed);
  const std::string calendar =
      weekCalendar(employees, sunday, options.filter, currentTime(), warnings);
  for (const std::string& warning : warnings) reportWarning(streams.err, warning);
  return deliverOutput(options.output, calendar, streams);
}

int runArchive(const std::string& store, const std::string& target, ToolStreams streams) {
  const bool byDefault = target.empty();
  const std::string directory = byDefault ? defaultArchiveDirectory(store, currentTime()) : target;
  std::vector<ArchivedFile> archived;
  std::string why;
  if (!archiveStore(store, directory, byDefault, archived, why))
    return reportFailure(streams.err, why, kExitFailed);
  streams.out << "Archived into " << directory << ":\n";
  for (const ArchivedFile& file : archived)
    streams.out << "  " << file.name << " (" << file.size << " bytes)\n";
  return kExitDone;
}

int runCheck(const std::string& store, ToolStreams streams) {
  StoreFile employees, departments;
  std::string why;
  if (!readStoreRecords(store, employees, departments, why))
    return reportFailure(streams.err, why, kExitFailed);
  const std::vector<std::string> found = checkStore(employees, departments);
  for (const std::string& line : found) streams.out << line << "\n";
  if (!found.empty()) return kExitFailed;
  streams.out << "No damage found in " << employees.path << " ("
              << recordCount(employees.bytes.size() / kEmployeeRecordSize) << ")";
  if (departments.found)
    streams.out << " and " << departments.path << " ("
                << recordCount(departments.bytes.size() / kDepartmentRecordSize) << ")";
  streams.out << ".\n";
  return kExitDone;
}
