/*
 * Turns a command line into one call of a command's run function and gives back its exit status.
 * runTool declares the options, which CLI11 writes straight into a ParsedLine, then parses, checks
 * the format options and makes sure that the store is a directory. Only then does it look at which
 * command was parsed, finish that command's options and run it. Usage errors leave before the
 * store is looked at.
 */
#include "tool/tool_command_line.h"

#include <sys/stat.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstring>

#include "payrota_version.h"
#include "tool/command_output.h"
#include "tool/commands.h"
#include "tool/ledger_command_line.h"
#include "tool/ledger_report_line.h"
#include "tool/usage_problem.h"

namespace {

constexpr const char* kProgram = "payrota-tool";

// CLI11 keeps references to these fields and writes to them while parsing, so the object must stay
// in place until that is done. A field whose option was not given keeps its initial value. Where a
// command must tell "not given" from "empty", the text lands in a plain string here and is copied
// into the command's options only if the option was counted.
struct ParsedLine {
  std::string store = ".";
  std::string storeName;  // empty: the directory's own name
  ExportOptions exportOptions;
  std::string format = "csv";
  CalendarOptions calendarOptions;
  std::string department, employee;
  RotaOptions rotaOptions;
  std::string rotaDepartment, rotaFormat;
  std::string archiveTarget;
  std::string exportWeek;
  LedgerCommandLine ledger;
  LedgerReportLine ledgerReport;
};

// export KIND [--format csv|json] [--output FILE]
CLI::App* addExportKind(CLI::App& exportCommand, const char* name, const char* description,
                        ParsedLine& line) {
  // Each export kind binds its options to the same fields of line. They cannot clash, because one
  // line can choose only one kind.
  CLI::App* kind = exportCommand.add_subcommand(name, description);
  // The format is checked once the whole line is read, so that a stray
  // word is named first.
  kind->add_option("--format", line.format, "csv (the default) or json")->type_name("FORMAT");
  kind->add_option("--output", line.exportOptions.output,
                   "Write to FILE instead of standard output")
      ->type_name("FILE");
  kind->add_flag("--bom", line.exportOptions.byteOrderMark,
                 "CSV: begin with a UTF-8 byte order mark");
  return kind;
}

// --week-starting of the hours and schedule exports.
void addExportWeek(CLI::App& kind, ParsedLine& line) {
  kind.add_option("--week-starting", line.exportWeek, "Add the week's dates (a Sunday)")
      ->type_name("YYYY-MM-DD");
}

// A usage error as one line.
int usageError(std::ostream& err, const std::string& problem) {
  return reportFailure(err, problem + "; see " + kProgram + " --help", kExitUsage);
}

// The store must be a directory; why says what it is instead.
bool storeDirectory(const std::string& path, std::string& why) {
  struct stat info;
  // stat follows symbolic links, so a link to a directory is accepted as a store.
  if (::stat(path.c_str(), &info) != 0)
    why = std::string("cannot read the store ") + path + ": " + std::strerror(errno);
  else if (!S_ISDIR(info.st_mode))
    why = std::string("cannot read the store ") + path + ": not a directory";
  else
    return true;
  return false;
}

}  // namespace

int runTool(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  ParsedLine line;
  // The help of every command fits 80 columns: CLI11 2.1 does not wrap, so
  // the descriptions take at most the 56 columns after the names.
  CLI::App app{
      "Reads the files of a Payrota store, never changing them, and turns them\n"
      "into spreadsheet, calendar, archive and ledger forms.",
      kProgram};
  app.get_formatter()->column_width(24);
  app.set_version_flag("--version", std::string(kProgram) + " " + kPayrotaVersion);
  app.add_option("-C,--store", line.store, "The store's directory (default: the current directory)")
      ->type_name("DIR");
  app.add_option("--store-name", line.storeName,
                 "Name in calendars, rota, ledger (default: directory's)")
      ->type_name("NAME");
  // Exactly one command: none or a second one is a parse error.
  app.require_subcommand(1);

  CLI::App* exportCommand =
      app.add_subcommand("export", "Employees, hours, schedule or departments as CSV or JSON");
  // The same rule one level down: export alone is refused, which is why one of the four kinds is
  // known to be parsed later.
  exportCommand->require_subcommand(1);
  addExportKind(*exportCommand, "employees",
                "Names, pay roll numbers, base rates, F/P, last changes", line);
  CLI::App* hours =
      addExportKind(*exportCommand, "hours", "The week's hours and wages, as in weekly.rpt", line);
  hours->add_flag("--totals", line.exportOptions.totals,
                  "Add a row per department and one for the store");
  addExportWeek(*hours, line);
  CLI::App* schedule =
      addExportKind(*exportCommand, "schedule", "One row per employee and day with a shift", line);
  addExportWeek(*schedule, line);
  CLI::App* departments = addExportKind(*exportCommand, "departments",
                                        "Planned hours per day, week and planned pay roll", line);

  CLI::App* calendar =
      app.add_subcommand("calendar", "Write the week's shifts as an iCalendar file");
  calendar
      ->add_option("--week-starting", line.calendarOptions.weekStarting,
                   "The Sunday the week starts on")
      ->required()
      ->type_name("YYYY-MM-DD");
  calendar->add_option("--department", line.department, "Only this department's shifts")
      ->type_name("NAME");
  calendar
      ->add_option("--employee", line.employee,
                   "Only the shifts of the employee with pay roll NUMBER")
      ->type_name("NUMBER");
  calendar
      ->add_option("--output", line.calendarOptions.output,
                   "Write to FILE instead of standard output")
      ->type_name("FILE");

  CLI::App* rota = app.add_subcommand("rota", "Draw the week's rota for printing (PDF, SVG, PNG)");
  rota->add_option("--week-starting", line.rotaOptions.weekStarting,
                   "The Sunday the week starts on")
      ->required()
      ->type_name("YYYY-MM-DD");
  rota->add_option("--output", line.rotaOptions.output,
                   "Write to FILE (default: rota.pdf, or rota.svg or rota.png by --format)")
      ->type_name("FILE");
  rota->add_option("--format", line.rotaFormat, "pdf, svg or png (default: by FILE's extension)")
      ->type_name("FORMAT");
  rota->add_option("--paper", line.rotaOptions.paper, "a4 (the default) or letter")
      ->type_name("PAPER");
  rota->add_option("--department", line.rotaDepartment, "Only this department's pages")
      ->type_name("NAME");

  CLI::App* archive =
      app.add_subcommand("archive", "Copy the record files and reports into a new directory");
  // DIR is a positional argument and optional; without it archiveTarget reaches runArchive empty.
  archive
      ->add_option("DIR", line.archiveTarget,
                   "Where to (default: archive/<date>T<time> in the store)")
      ->type_name("");

  CLI::App* check = app.add_subcommand("check", "Look the store over for damage");
  addLedgerCommands(app, line.ledger);
  // Has to follow addLedgerCommands, which is handed line.ledger to fill: this call adds its
  // commands to the ledger command found there.
  addLedgerReportCommands(line.ledger.ledger, line.ledgerReport);
  // Set last: subcommands made after it would repeat it.
  app.footer("Every command takes --help. payrota-tool(1) has the fields and exit statuses.");

  try {
    // CLI11 reports help and version requests as exceptions derived from ParseError. Their
    // handlers must therefore stand before the general one, or --help would end as a usage error.
    // For these, app.exit prints the text to out and gives 0.
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e, out, err);
  } catch (const CLI::CallForAllHelp& e) {
    return app.exit(e, out, err);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e, out, err);
  } catch (const CLI::ParseError& e) {
    // The app still holds the state in which parsing stopped, and usageProblem searches it for the
    // word to name.
    return usageError(err, usageProblem(app, e));
  }
  // Runs for every command, but only the export kinds can change format; for the others it is
  // still "csv" and passes.
  if (line.format != "csv" && line.format != "json")
    return usageError(err, "unknown format \"" + line.format + "\" (csv or json)");
  // Follows the format check, so an unknown format is named before this conflict is.
  if (line.exportOptions.byteOrderMark && line.format == "json")
    return usageError(err, "--bom is for CSV only; JSON is written without one");

  std::string why;
  // Comes after all usage checks, so a mistyped line gives kExitUsage even when the store is
  // missing too. Help and version requests have returned by now and need no store.
  if (!storeDirectory(line.store, why)) return reportFailure(err, why, kExitFailed);
  const ToolStreams streams{out, err};
  if (exportCommand->parsed()) {
    ExportOptions& options = line.exportOptions;
    options.json = line.format == "json";
    // Only the kind that was parsed can have counted the option, so asking both finds the one
    // given. Without it weekStarting is left as it was, and the export gets no week.
    if (hours->count("--week-starting") || schedule->count("--week-starting"))
      options.weekStarting = line.exportWeek;
    // Employees needs no test of its own: one kind must have been parsed, and the other three are
    // ruled out here.
    options.kind = hours->parsed()         ? ExportKind::kHours
                   : schedule->parsed()    ? ExportKind::kSchedule
                   : departments->parsed() ? ExportKind::kDepartments
                                           : ExportKind::kEmployees;
    return runExport(line.store, options, streams);
  }
  if (calendar->parsed()) {
    // Copied only when given. An option left out leaves its filter unset, which selects everyone,
    // whereas an empty text copied here would select only employees whose field is empty.
    if (calendar->count("--department")) line.calendarOptions.filter.department = line.department;
    if (calendar->count("--employee")) line.calendarOptions.filter.payrollNumber = line.employee;
    line.calendarOptions.storeName = line.storeName;
    return runCalendar(line.store, line.calendarOptions, streams);
  }
  if (rota->parsed()) {
    // As for the calendar, department and format are set only when given; otherwise rotaOptions
    // keeps its own initial values for runRota to see.
    if (rota->count("--department")) line.rotaOptions.department = line.rotaDepartment;
    if (rota->count("--format")) line.rotaOptions.format = line.rotaFormat;
    line.rotaOptions.storeName = line.storeName;
    return runRota(line.store, line.rotaOptions, streams);
  }
  if (archive->parsed()) return runArchive(line.store, line.archiveTarget, streams);
  if (check->parsed()) return runCheck(line.store, streams);
  if (line.ledger.ledger->parsed()) {
    // A negative result is no exit status: it passes the line on to the report commands, which are
    // tried next. Zero or more is the status of a command that ran.
    const int status = runLedgerCommand(line.ledger, line.store, line.storeName, streams);
    if (status >= 0) return status;
    int reportStatus = kExitUsage;
    // True means that a report command took the line, and its status is then in reportStatus.
    if (runLedgerReportCommand(line.ledgerReport, line.store, line.ledger.options.database, streams,
                               reportStatus))
      return reportStatus;
  }
  // The commands declared above have all returned by now, so this is reached when ledger was
  // parsed but neither of the two calls took the line.
  return kExitUsage;
}
