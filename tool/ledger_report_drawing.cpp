/*
 * Draws recorded weeks as a chart document at the path it is given. All refusals come first, for
 * no weeks, a terminal or a file the store does not allow, so nothing is drawn for a path that
 * cannot be used. The series are then copied into a chart, and writeDocument calls back to have
 * the pages drawn. The number of chart pages is needed before drawing, because it decides which
 * file names have to be checked.
 */
#include "tool/ledger_report_drawing.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "drawing/ledger_chart.h"
#include "drawing/text_pages.h"
#include "tool/command_output.h"
#include "tool/document_output.h"

namespace {

constexpr const char* kHeading = "Ledger report";

LedgerChart chartOf(const std::vector<StoreSeries>& series) {
  LedgerChart chart{kHeading, reportRangeText(series), {}};
  for (const StoreSeries& store : series) {
    LedgerChartStore drawn{store.store, {}};
    for (const SeriesWeek& week : store.weeks)
      drawn.weeks.push_back(
          {week.weekStarting, week.payrollCents, week.paidHours, week.overtimeHours});
    chart.stores.push_back(std::move(drawn));
  }
  return chart;
}

// Whether path is, or leads to, a terminal: a drawing is never written to
// one (a link such as /dev/stdout included).
bool namesTerminal(const std::string& path) {
  struct stat info;
  // stat follows links, and only a character device can be a terminal, so a missing path or an
  // ordinary file is never opened.
  if (::stat(path.c_str(), &info) != 0 || !S_ISCHR(info.st_mode)) return false;
  // O_NOCTTY keeps the terminal from becoming the process's controlling one, and O_NONBLOCK keeps
  // the open from waiting for a device to be ready.
  const int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  const bool terminal = ::isatty(fd) == 1;
  ::close(fd);
  return terminal;
}

}  // namespace

std::string defaultReportDrawingPath(DrawingFormat format) {
  return std::string("ledger-report.") + drawingFormatName(format);
}

std::string reportRangeText(const std::vector<StoreSeries>& series) {
  std::string first, last;
  for (const StoreSeries& store : series)
    for (const SeriesWeek& week : store.weeks) {
      // Dates written YYYY-MM-DD sort as text in the order of time, so comparing strings finds the
      // earliest and the latest week.
      if (first.empty() || week.weekStarting < first) first = week.weekStarting;
      if (last.empty() || week.weekStarting > last) last = week.weekStarting;
    }
  // Tests the dates, not the number of weeks: two stores that each have only 2026-12-20 give "week
  // starting 2026-12-20, 2 stores".
  const std::string weeks =
      first == last ? "week starting " + first : "weeks starting " + first + " to " + last;
  if (series.size() == 1) return weeks + ", " + series.front().store;
  return weeks + ", " + std::to_string(series.size()) + " stores";
}

int writeReportDrawing(const std::string& output, DrawingFormat format,
                       const std::vector<StoreSeries>& series, const std::string& text,
                       const std::string& store, ToolStreams streams) {
  if (series.empty())
    return reportFailure(
        streams.err,
        "no recorded weeks in the range; no " + std::string(drawingFormatName(format)) + " written",
        kExitFailed);
  if (namesTerminal(output))
    return reportFailure(streams.err,
                         "--output " + output + " is a terminal; a " + drawingFormatName(format) +
                             " is written to a file",
                         kExitUsage);
  const LedgerChart chart = chartOf(series);
  // The page files an SVG or PNG will have: none of them may be a store file.
  const int files = format == DrawingFormat::kPdf ? 1 : ledgerChartPages(chart);
  // With three pages "ledger-report.png" is checked as ledger-report-1.png to ledger-report-3.png;
  // with one page the path itself is checked.
  for (int page = 1; page <= files; ++page)
    if (!outputAllowed(store, documentPagePath(output, page, files), streams.err))
      return kExitUsage;

  const DocumentSetup setup{format, Paper::kA4, std::string(kHeading) + ": " + chart.rangeText,
                            "payrota-tool"};
  WrittenDocument written;
  std::string why;
  const bool done = writeDocument(
      output, setup,
      [&](Document& document) {
        TextPainter painter;
        if (!drawLedgerChart(document, painter, chart)) return false;
        // SVG and PNG end after the chart, which keeps their files to those checked above. The
        // figures and the text report go into a PDF only, where more pages add no files.
        if (format != DrawingFormat::kPdf) return true;
        return drawLedgerFigures(document, painter, chart) &&
               drawTextPages(document, painter, "Report", text);
      },
      written, why);
  if (!done) return reportFailure(streams.err, why, kExitFailed);
  streams.out << writtenDocumentLine(written) << "\n";
  return kExitDone;
}
