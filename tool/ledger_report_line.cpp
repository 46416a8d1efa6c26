/*
 * Adds the two reading subcommands to the ledger command and, once the line is parsed, checks it,
 * opens the ledger and sends the result to standard output, a file or a drawing.
 * addLedgerReportCommands must run before the parse, as it fills the subcommand pointers by which
 * runLedgerReportCommand tells what was chosen. Format, grouping, range and output path are
 * checked before the ledger is opened, so a mistake in them costs no database access. A ledger
 * that does not exist or has no tables reaches runWeeks and runReport as a null Database, for
 * which they skip the reads.
 */
#include "tool/ledger_report_line.h"

#include <sys/stat.h>

#include <cstring>
#include <memory>
#include <optional>

#include "ledger/database.h"
#include "ledger/ledger_report.h"
#include "ledger/ledger_tables.h"
#include "ledger/ledger_week_series.h"
#include "ledger/ledger_weeks_list.h"
#include "ledger/schema_version.h"
#include "tool/calendar_date.h"
#include "tool/command_output.h"
#include "tool/csv.h"
#include "tool/json_table.h"
#include "tool/ledger_database.h"
#include "tool/ledger_report_drawing.h"
#include "tool/ledger_report_tables.h"
#include "tool/ledger_report_text.h"
#include "tool/output_files.h"

namespace {

constexpr const char* kSqlitePrefix = "sqlite:";
// How openDatabase says that a SQLite file it may not make is not there:
// "no ledger at sqlite:PATH".
constexpr const char* kMissingLedger = "no ledger at ";

// CLI11 keeps references to the bound strings and fills them during the parse, so line must
// outlive the parse and stay at its address. Both subcommands bind the same format and output; an
// option not given leaves the default "text" or the empty path.
void addOutputOptions(CLI::App* command, LedgerReportLine& line, const char* formats,
                      const char* output) {
  command->add_option("--format", line.format, formats)->type_name("FORMAT");
  command->add_option("--output", line.output, output)->type_name("FILE");
}

// The callers here drop the returned status, as runLedgerReportCommand has set its own to
// kExitUsage before the first check.
int usageFailure(std::ostream& err, const std::string& problem) {
  return reportFailure(err, problem, kExitUsage);
}

// Names match exactly, so "Week" is refused where "week" is taken; by keeps its value when none
// matches.
bool parseGrouping(const std::string& text, ReportGrouping& by) {
  const struct {
    const char* name;
    ReportGrouping by;
  } groupings[] = {{"employee", ReportGrouping::kEmployee},
                   {"department", ReportGrouping::kDepartment},
                   {"week", ReportGrouping::kWeek},
                   {"store", ReportGrouping::kStore}};
  for (const auto& grouping : groupings)
    if (text == grouping.name) {
      by = grouping.by;
      return true;
    }
  return false;
}

// The SQLite file of a database named "sqlite:PATH"; empty for any other.
std::string sqlitePath(const std::string& name) {
  // rfind from position 0 can match only at the start, which makes it a prefix test:
  // "sqlite:/tmp/a.db" gives "/tmp/a.db".
  return name.rfind(kSqlitePrefix, 0) == 0 ? name.substr(std::string(kSqlitePrefix).size()) : "";
}

// A usage error when --output names the ledger's own file.
bool outputBesideLedger(const std::string& output, const Database& db, std::ostream& err) {
  const std::string path = sqlitePath(db.name());
  struct stat target, database;
  // True lets the run go on. An output that stat cannot reach is let through, as it is no existing
  // file to compare; stat follows symbolic links, so a link to the ledger is compared as the file
  // it points to.
  if (output.empty() || path.empty() || ::stat(output.c_str(), &target) != 0 ||
      ::stat(path.c_str(), &database) != 0 || !sameFile(target, database))
    return true;
  usageFailure(err, "--output " + output + " is the ledger; it is never written");
  return false;
}

// The ledger opened for reading, never made: null with why when it cannot
// be read as a ledger. missing: it does not exist yet (null, why naming
// it), or it holds no tables.
std::unique_ptr<Database> openForReading(const std::string& database, const std::string& store,
                                         bool& missing, std::string& why) {
  missing = false;
  std::unique_ptr<Database> db = openLedger(database, store, /*create=*/false, why);
  if (db == nullptr) {
    // The text of why is the one sign that tells a ledger not yet made from one that failed to
    // open, so kMissingLedger must keep to openDatabase's wording; otherwise a missing ledger
    // would end as a failure. The caller also cuts the ledger's name out of this text.
    missing = why.find(kMissingLedger) != std::string::npos;
    return nullptr;
  }
  if (!checkSchema(*db, kLedgerSchemaVersion, missing, why)) return nullptr;
  return db;
}

std::string tableText(const Table& table, bool json) {
  return json ? tableAsJson(table) : tableAsCsv(table);
}

// Where and in which form the report goes.
struct ReportOutput {
  std::string format;  // text, csv or json when not drawn
  std::string path;    // empty: standard output
  // When set it overrules format, which still reads "text" if the extension of --output chose the
  // drawing.
  std::optional<DrawingFormat> drawing;
};

int runWeeks(const LedgerReportLine& line, Database* db, const std::string& name,
             ToolStreams streams) {
  std::vector<RecordedWeek> weeks;
  std::string why;
  // With a null db the list stays empty: CSV and JSON then come from a table without rows, and the
  // text form is one sentence naming the ledger.
  if (db != nullptr && !listRecordedWeeks(*db, weeks, why))
    return reportFailure(streams.err, why, kExitFailed);
  std::string text;
  if (line.format != "text")
    text = tableText(weeksTable(weeks), line.format == "json");
  else if (weeks.empty())
    text = "No weeks are recorded in the ledger " + name + ".\n";
  else
    text = weeksText(weeks);
  return deliverOutput(line.output, text, streams);
}

int runReport(const ReportOutput& output, ReportGrouping by, const ReportRange& range, Database* db,
              const std::string& store, ToolStreams streams) {
  LedgerReport report;
  std::string why;
  if (db != nullptr && !readLedgerReport(*db, by, range, report, why))
    return reportFailure(streams.err, why, kExitFailed);
  // A drawing needs a second read over the same range, the series for its charts, besides the
  // report, whose text form is passed along with it.
  if (output.drawing) {
    std::vector<StoreSeries> series;
    if (db != nullptr && !readWeekSeries(*db, range, series, why))
      return reportFailure(streams.err, why, kExitFailed);
    return writeReportDrawing(output.path, *output.drawing, series, reportText(report, by), store,
                              streams);
  }
  const std::string text = output.format == "text"
                               ? reportText(report, by)
                               : tableText(reportTable(report, by), output.format == "json");
  return deliverOutput(output.path, text, streams);
}

// The report's form and file: a drawing by --format, or by the extension of
// --output when --format is not given; a drawing without --output goes to
// its default file.
ReportOutput reportOutput(const LedgerReportLine& line) {
  ReportOutput output{line.format, line.output, std::nullopt};
  DrawingFormat format = DrawingFormat::kPdf;
  // Counting --format tells the default "text" from one that was typed: --output week.svg alone
  // draws an SVG, while --format text --output week.svg writes text into that file.
  if (drawingFormatFromName(line.format, format))
    output.drawing = format;
  else if (line.report->count("--format") == 0)
    output.drawing = drawingFormatOfPath(line.output);
  if (output.drawing && output.path.empty())
    output.path = defaultReportDrawingPath(*output.drawing);
  return output;
}

// The report's range from the line, or a usage error.
bool reportRange(const LedgerReportLine& line, ReportRange& range, std::ostream& err) {
  // Only the success of the parse counts; date is dropped and the range carries the texts. An
  // empty end skips its check and stays empty in the range.
  CalendarDate date;
  for (const auto& [option, value] : {std::pair{"--from", &line.from}, {"--to", &line.to}})
    if (!value->empty() && !parseIsoDate(*value, date)) {
      usageFailure(err,
                   std::string(option) + " " + *value + " is not a date of the form YYYY-MM-DD");
      return false;
    }
  // YYYY-MM-DD texts order as their dates do.
  if (!line.from.empty() && !line.to.empty() && line.from > line.to) {
    usageFailure(err, "--from " + line.from + " is after --to " + line.to);
    return false;
  }
  range = ReportRange{line.from, line.to, line.store};
  return true;
}

}  // namespace

void addLedgerReportCommands(CLI::App* ledger, LedgerReportLine& line) {
  line.weeks = ledger->add_subcommand("weeks", "List the recorded weeks");
  addOutputOptions(line.weeks, line, "text (the default), csv or json",
                   "Write to FILE instead of standard output");

  line.report = ledger->add_subcommand("report", "Sum the recorded weeks of a range");
  line.report->add_option("--from", line.from, "The first week's Sunday, or a day before it")
      ->type_name("YYYY-MM-DD");
  line.report->add_option("--to", line.to, "The last week's Sunday, or a day after it")
      ->type_name("YYYY-MM-DD");
  line.report->add_option("--by", line.by, "employee (the default), department, week or store")
      ->type_name("WHAT");
  line.report->add_option("--store", line.store, "Only the weeks of the store named NAME")
      ->type_name("NAME");
  addOutputOptions(line.report, line, "text (the default), csv, json, or a chart: pdf, svg or png",
                   "Write to FILE instead of standard output (a chart: instead of "
                   "ledger-report.pdf, .svg or .png)");
}

bool runLedgerReportCommand(const LedgerReportLine& line, const std::string& store,
                            const std::string& database, ToolStreams streams, int& status) {
  const bool weeks = line.weeks != nullptr && line.weeks->parsed();
  const bool report = line.report != nullptr && line.report->parsed();
  if (!weeks && !report) return false;
  // Set ahead of the checks, so that the early returns for a bad line carry the usage status; a
  // failed open or the run itself overwrites it.
  status = kExitUsage;
  DrawingFormat drawn = DrawingFormat::kPdf;
  // Only report can be drawn, so weeks --format pdf fails as an unknown format.
  const bool drawable = report && drawingFormatFromName(line.format, drawn);
  if (line.format != "text" && line.format != "csv" && line.format != "json" && !drawable) {
    usageFailure(streams.err,
                 "unknown format \"" + line.format + "\" (" +
                     (report ? "text, csv, json, pdf, svg or png)" : "text, csv or json)"));
    return true;
  }
  ReportGrouping by = ReportGrouping::kEmployee;
  ReportRange range;
  if (report && !parseGrouping(line.by, by)) {
    usageFailure(streams.err,
                 "unknown grouping \"" + line.by + "\" (employee, department, week or store)");
    return true;
  }
  if (report && !reportRange(line, range, streams.err)) return true;
  // weeks does not go through reportOutput, so its --output list.pdf still receives text. For a
  // drawing without --output the path is the default file by now, and outputAllowed tests that
  // name too.
  const ReportOutput output =
      report ? reportOutput(line) : ReportOutput{line.format, line.output, std::nullopt};
  if (!outputAllowed(store, output.path, streams.err)) return true;

  bool missing = false;
  std::string why;
  const std::unique_ptr<Database> db = openForReading(database, store, missing, why);
  if (db == nullptr && !missing) {
    status = reportFailure(streams.err, why, kExitFailed);
    return true;
  }
  if (db != nullptr && !outputBesideLedger(output.path, *db, streams.err)) return true;
  // A missing ledger is named by openDatabase's line, which holds no secret.
  const std::string name = db != nullptr
                               ? db->name()
                               : why.substr(why.find(kMissingLedger) + std::strlen(kMissingLedger));
  // An opened ledger without tables is passed on as null too, since the reads would ask for tables
  // it does not have. db keeps ownership until the function returns; readable only borrows it.
  Database* const readable = missing ? nullptr : db.get();
  status = weeks ? runWeeks(line, readable, name, streams)
                 : runReport(output, by, range, readable, store, streams);
  return true;
}
