/*
 * Runs the tool's commands, joining the store readers, the builders of tables, calendars and
 * rotas, and the output helpers, and turns their results into exit statuses. Commands with a week
 * or an output path check these before reading the store, so a usage error costs no reading.
 * Export makes its whole text in memory, while calendar and rota pass callbacks that produce
 * output as it is written. Those callbacks capture local records and headings by reference, so
 * they must not outlive the call.
 */
#include "tool/commands.h"

#include "base/clock.h"
#include "store/record_files.h"
#include "store/store_reader.h"
#include "tool/command_output.h"
#include "tool/csv.h"
#include "tool/document_output.h"
#include "tool/exports.h"
#include "tool/json_table.h"
#include "tool/record_text.h"
#include "tool/rota_pages.h"
#include "tool/rota_week.h"
#include "tool/store_archive.h"
#include "tool/store_check.h"
#include "tool/store_name.h"
#include "tool/week_starting.h"

namespace {

// Fills table for the chosen kind. On false, why holds the reason and table is untouched; warnings
// may have been added in either case, so the caller prints them before looking at the result.
bool exportTable(const std::string& store, const ExportOptions& options,
                 const std::optional<CalendarDate>& sunday, Table& table, std::string& why,
                 std::vector<std::string>& warnings) {
  // Departments return early, so this export does not depend on the employee file being readable.
  if (options.kind == ExportKind::kDepartments) {
    std::vector<DepartmentRecord> departments;
    if (!readDepartments(store, departments, why, warnings)) return false;
    table = departmentsTable(departments);
    return true;
  }
  std::vector<EmployeeRecord> employees;
  if (!readEmployees(store, employees, why, warnings)) return false;
  // Records out of order only add a warning; the export still goes on with them as read.
  const std::string order = outOfOrderWarning(employees, storePath(store, kEmployeeFile));
  if (!order.empty()) warnings.push_back(order);
  switch (options.kind) {
    case ExportKind::kEmployees:
      table = employeesTable(employees);
      break;
    case ExportKind::kHours:
      table = hoursTable(employees, options.totals, sunday);
      break;
    case ExportKind::kSchedule:
      table = scheduleTable(employees, sunday);
      break;
    // Handled above; listed so that the switch names every kind.
    case ExportKind::kDepartments:
      break;
  }
  return true;
}

// Gives "1 record", but "0 records" and "2 records".
std::string recordCount(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " record" : " records");
}

}  // namespace

int runExport(const std::string& store, const ExportOptions& options, ToolStreams streams) {
  std::optional<CalendarDate> sunday;
  std::string why;
  // Without the option sunday stays empty, which is how the table builders learn that no week was
  // asked for.
  if (options.weekStarting) {
    sunday.emplace();
    if (!parseWeekStarting(*options.weekStarting, *sunday, why))
      return reportFailure(streams.err, why, kExitUsage);
  }
  // Checked before the store is read and long before anything is written.
  if (!outputAllowed(store, options.output, streams.err)) return kExitUsage;
  Table table;
  std::vector<std::string> warnings;
  const bool read = exportTable(store, options, sunday, table, why, warnings);
  for (const std::string& warning : warnings) reportWarning(streams.err, warning);
  if (!read) return reportFailure(streams.err, why, kExitFailed);
  // A non-empty text stops the export here, ahead of deliverOutput, so an existing output file is
  // not replaced.
  const std::string problem = nonFiniteProblem(table);
  if (!problem.empty()) return reportFailure(streams.err, problem, kExitFailed);
  if (options.json) return deliverOutput(options.output, tableAsJson(table), streams);
  // The byte order mark must come before the header row, and is added only on this path, after
  // JSON has returned.
  return deliverOutput(options.output,
                       (options.byteOrderMark ? kUtf8ByteOrderMark : "") + tableAsCsv(table),
                       streams);
}

int runCalendar(const std::string& store, const CalendarOptions& options, ToolStreams streams) {
  // The time is taken once and kept in heading, so the plan and the writing below work from the
  // same moment.
  CalendarHeading heading{storeNameOf(store, options.storeName), {}, currentTime()};
  std::string why;
  if (!parseWeekStarting(options.weekStarting, heading.sunday, why))
    return reportFailure(streams.err, why, kExitUsage);
  if (!outputAllowed(store, options.output, streams.err)) return kExitUsage;

  std::vector<EmployeeRecord> employees;
  std::vector<std::string> warnings;
  if (!readEmployees(store, employees, why, warnings))
    return reportFailure(streams.err, why, kExitFailed);
  // Planning comes before writing: it gives the warnings and the event count while the output is
  // still untouched.
  const CalendarPlan plan = planWeekCalendar(employees, heading, options.filter);
  for (const std::string& warning : warnings) reportWarning(streams.err, warning);
  for (const std::string& warning : plan.warnings) reportWarning(streams.err, warning);
  // A week with no events is a failure with the plan's own explanation, not an empty calendar.
  if (plan.events == 0) return reportFailure(streams.err, plan.nothing, kExitFailed);
  // The calendar is made piece by piece from the same employees, heading and filter the plan was
  // made from; changing any of them in between would part the two.
  return deliverOutputWith(
      options.output,
      [&](const OutputWriter& write) {
        return writeWeekCalendar(employees, heading, options.filter, plan, write);
      },
      streams);
}

int runRota(const std::string& store, const RotaOptions& options, ToolStreams streams) {
  RotaHeading heading{storeNameOf(store, options.storeName), {}};
  std::string why;
  if (!parseWeekStarting(options.weekStarting, heading.sunday, why))
    return reportFailure(streams.err, why, kExitUsage);
  DocumentSetup setup;
  if (!paperFromName(options.paper, setup.paper))
    return reportFailure(streams.err, "unknown paper \"" + options.paper + "\" (a4 or letter)",
                         kExitUsage);
  // An explicit format wins over the extension: format svg with output week.png draws SVG into
  // week.png. With neither, setup keeps its default format.
  if (options.format) {
    if (!drawingFormatFromName(*options.format, setup.format))
      return reportFailure(
          streams.err, "unknown format \"" + *options.format + "\" (pdf, svg or png)", kExitUsage);
  } else if (const auto byName = drawingFormatOfPath(options.output)) {
    setup.format = *byName;
  }
  // Named only after the format is settled, since the default name takes its extension from it.
  // The default is a path in the current directory, so it needs the data file check below as much
  // as a given one.
  const std::string output = options.output.empty()
                                 ? std::string("rota.") + drawingFormatName(setup.format)
                                 : options.output;
  if (!outputAllowed(store, output, streams.err)) return kExitUsage;

  std::vector<EmployeeRecord> employees;
  std::vector<DepartmentRecord> departments;
  std::vector<std::string> warnings;
  // Warnings are printed before the result is tested, so they are seen even when reading fails.
  const bool read = readWeekRecords(store, employees, departments, why, warnings);
  for (const std::string& warning : warnings) reportWarning(streams.err, warning);
  if (!read) return reportFailure(streams.err, why, kExitFailed);
  const RotaWeek week = buildRotaWeek(employees, departments, options.department);
  // Drawing uses only week and heading, so the employee records are dropped first.
  employees = {};
  // Without a department option, an empty week means that the store gave nothing to draw; with
  // one, that no department matched.
  if (week.departments.empty())
    return reportFailure(
        streams.err,
        options.department
            ? "no department \"" + *options.department + "\" in the store; no rota written"
            : std::string("no employees or departments in the store; no rota written"),
        kExitFailed);
  for (const std::string& warning : week.warnings) reportWarning(streams.err, warning);

  setup.title = "Rota: " + heading.storeName + ", week starting " + isoDateText(heading.sunday);
  setup.creator = "payrota-tool";
  // The page files' names are known once the overview has been drawn: none
  // may be a data file of the store either.
  std::string refused;
  WrittenDocument written;
  const bool wrote = writeDocument(
      output, setup,
      [&](Document& document) {
        // drawRota calls back with the page count, and false from the callback stops the drawing.
        // Refusing here works because page files get their final names only once the document is
        // finished.
        return drawRota(document, week, heading, [&](int pages) {
          // A PDF is one file whatever its page count, and outputAllowed has already checked its
          // name.
          if (setup.format == DrawingFormat::kPdf) return true;
          // A single page is written as output itself, already checked. With three pages, rota.png
          // becomes rota-1.png, rota-2.png and rota-3.png, and each name is tested.
          for (int page = 1; page <= pages && pages > 1; ++page) {
            const std::string name = documentPagePath(output, page, pages);
            if (isStoreDataFile(store, name)) {
              refused = name;
              return false;
            }
          }
          return true;
        });
      },
      written, why);
  // Tested before wrote, because a refusal also stops the drawing and would otherwise end as a
  // plain failure with status 1 instead of a usage error.
  if (!refused.empty())
    return reportFailure(streams.err,
                         "--output " + output + " would write " + refused +
                             ", a data file of the store; nothing written",
                         kExitUsage);
  if (!wrote) return reportFailure(streams.err, why, kExitFailed);
  streams.out << writtenDocumentLine(written) << "\n";
  return kExitDone;
}

int runArchive(const std::string& store, const std::string& target, ToolStreams streams) {
  // A directory in the place of a data file that is missing now (depart.dat
  // after Clear Employee Schedules, a password file, a save's temporary)
  // would keep the program from ever writing it.
  if (!target.empty() && isStoreDataFile(store, target))
    return reportFailure(streams.err,
                         "archive " + target + " names a data file of the store; it is never made",
                         kExitUsage);
  // Kept as a flag because directory is filled in either way, and archiveStore must know whether
  // it may pick another name when this one is taken.
  const bool byDefault = target.empty();
  const std::string directory = byDefault ? defaultArchiveDirectory(store, currentTime()) : target;
  ArchiveOutcome outcome;
  std::string why;
  const bool made =
      archiveStore(store, directory, byDefault ? ArchiveNaming::kDefault : ArchiveNaming::kExactly,
                   outcome, why);
  for (const std::string& warning : outcome.warnings) reportWarning(streams.err, warning);
  if (!made) return reportFailure(streams.err, why, kExitFailed);
  // The outcome's directory is printed, not the one asked for, as a default name may have gained
  // "-2" or the like.
  streams.out << "Archived into " << outcome.directory << ":\n";
  for (const ArchivedFile& file : outcome.files)
    streams.out << "  " << file.name << " (" << file.size << " bytes)\n";
  return kExitDone;
}

int runCheck(const std::string& store, ToolStreams streams) {
  StoreFile employees, departments;
  std::string why;
  if (!readStoreRecords(store, employees, departments, why))
    return reportFailure(streams.err, why, kExitFailed);
  const CheckFindings found = checkStore(employees, departments);
  // Findings are the command's result, so they go to out; err is left for a store that could not
  // be read.
  for (const std::string& line : found.damage) streams.out << line << "\n";
  for (const std::string& line : found.notes) streams.out << line << "\n";
  // Notes alone do not fail the check: they are printed, and the closing line still follows with
  // status 0.
  if (!found.damage.empty()) return kExitFailed;
  streams.out << "No damage found in " << employees.path << " ("
              << recordCount(employees.bytes.size() / kEmployeeRecordSize) << ")";
  // The department file may be missing without that being a failure here; the sentence then names
  // the employee file alone.
  if (departments.found)
    streams.out << " and " << departments.path << " ("
                << recordCount(departments.bytes.size() / kDepartmentRecordSize) << ")";
  streams.out << ".\n";
  return kExitDone;
}
