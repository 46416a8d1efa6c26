/*
 * Draws a ledger in two ways on the pages of a Document: as three line charts over the weeks for
 * up to eight stores a page, and as a table of figures by week in two halves a page. Both begin a
 * page, hand its context to the painter, draw the header and end the page, stopping with false as
 * soon as the document fails. valueOf decides for charts and table alike whether a week has an
 * overtime share. Drawing helpers that stack downwards return the y where the next part may start.
 */
#include "drawing/ledger_chart.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "drawing/chart_parts.h"
#include "text/amount_text.h"
#include "text/cents_text.h"

namespace {

// As many stores as seriesColour has colours; with the dashes and marker shapes of seriesLine and
// marker, no two stores on a page look the same.
constexpr std::size_t kStoresPerPage = 8;
// Fewer paid hours than this are the residue of sums: no share.
constexpr double kNoHours = 0.001;

constexpr TextStyle kHeadingStyle{14, true};
constexpr TextStyle kRangeStyle{10};
constexpr TextStyle kLegendStyle{8};
constexpr TextStyle kPanelStyle{9, true};
constexpr TextStyle kAxisStyle{6.5};
constexpr TextStyle kFigureStyle{7.5, false, true};
constexpr TextStyle kFigureHeadStyle{7, true};

enum class Measure { kPayroll, kPaidHours, kOvertimeShare };

// A week's value of the measure; false when it has none: no share without
// paid hours, and no point for a figure that is not a finite number (a
// damaged ledger's), which the figures pages show as the text report does.
bool valueOf(const LedgerChartWeek& week, Measure measure, double& value) {
  // 40 paid hours with 5 of overtime give a share of 12.5. value may be written even when the
  // result is false, so callers must test the result before using it.
  switch (measure) {
    case Measure::kPayroll:
      value = static_cast<double>(week.payrollCents) / 100;
      return true;
    case Measure::kPaidHours:
      value = week.paidHours;
      return std::isfinite(value);
    case Measure::kOvertimeShare:
      // The absolute value lets weeks with negative paid hours keep their share, while sums near
      // zero never become a divisor.
      if (std::fabs(week.paidHours) < kNoHours) return false;
      value = 100 * week.overtimeHours / week.paidHours;
      return std::isfinite(value);
  }
  return false;
}

void marker(cairo_t* cr, int shape, double x, double y, double r) {
  // Places 4 to 7 repeat the four shapes of places 0 to 3; the colour and the dashed line tell
  // them apart.
  switch (shape % 4) {
    case 0:
      // Without a new sub-path, the arc would be joined by a line to any current point.
      cairo_new_sub_path(cr);
      cairo_arc(cr, x, y, r, 0, 2 * M_PI);
      break;
    case 1:
      cairo_rectangle(cr, x - r * 0.9, y - r * 0.9, r * 1.8, r * 1.8);
      break;
    case 2:
      cairo_move_to(cr, x, y - r * 1.15);
      cairo_line_to(cr, x + r * 1.1, y + r * 0.8);
      cairo_line_to(cr, x - r * 1.1, y + r * 0.8);
      cairo_close_path(cr);
      break;
    default:
      cairo_move_to(cr, x, y - r * 1.2);
      cairo_line_to(cr, x + r * 1.2, y);
      cairo_line_to(cr, x, y + r * 1.2);
      cairo_line_to(cr, x - r * 1.2, y);
      cairo_close_path(cr);
      break;
  }
  cairo_fill(cr);
}

// A series' look: colour and marker shape by its place in the chart, a
// dashed line for the second four so that eight stay apart in grey.
void seriesLine(cairo_t* cr, int index) {
  setColour(cr, seriesColour(index));
  cairo_set_line_width(cr, 1.4);
  const double dash[] = {4, 2};
  // A count of 0 switches dashing off. The dash stays set in the context, so callers clear it
  // after their stroke, before drawing anything else.
  cairo_set_dash(cr, dash, index % 8 >= 4 ? 2 : 0, 0);
}

struct Plot {
  double left = 0, top = 0, width = 0, height = 0;
};

// The legend of the stores first..last at y, wrapping within width; gives
// the y below it.
double drawLegend(cairo_t* cr, TextPainter& painter, const LedgerChart& chart, std::size_t first,
                  std::size_t last, double x0, double y, double width) {
  const double line = painter.lineHeight(kLegendStyle);
  double x = x0;
  for (std::size_t index = first; index < last; ++index) {
    // The look follows the place on the page, not in the ledger: store 8, the first on the second
    // page, gets look 0 again. drawPanel counts the same way, so legend and lines agree.
    const int shown = static_cast<int>(index - first);
    const std::string& name = chart.stores[index].name;
    // 24 points for the line sample and its space, 14 after the name; a name reserves at most half
    // the width.
    const double needed = 24 + std::min(painter.width(name, kLegendStyle), width / 2) + 14;
    // The first entry of a row is never wrapped, however long it is, or an empty row would be left
    // above it.
    if (x > x0 && x + needed > x0 + width) {
      x = x0;
      y += line + 2;
    }
    seriesLine(cr, shown);
    cairo_move_to(cr, x, y + line / 2);
    cairo_line_to(cr, x + 20, y + line / 2);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    marker(cr, shown, x + 10, y + line / 2, 2.6);
    setColour(cr, kInk);
    // needed - 38 is the room reserved for the name (38 = 24 + 14); the second limit ends it at
    // the right edge.
    x += 24 +
         painter.draw(name, kLegendStyle, x + 24, y, std::min(needed - 38, x0 + width - x - 24)) +
         14;
  }
  return y + line;
}

void drawPanel(cairo_t* cr, TextPainter& painter, const LedgerChart& chart, std::size_t first,
               std::size_t last, const std::vector<std::string>& weeks, Measure measure,
               const std::string& title, const std::string& unit, const Plot& plot,
               bool weekLabels) {
  // Gives each week its column. weeks must hold every week of the stores drawn, because looking up
  // an unknown one below would quietly put it in column 0.
  std::map<std::string, std::size_t> column;
  for (std::size_t i = 0; i < weeks.size(); ++i) column[weeks[i]] = i;
  // Starting both at 0 keeps 0 on the axis even when every value lies on one side of it.
  double largest = 0, smallest = 0;
  for (std::size_t index = first; index < last; ++index)
    for (const LedgerChartWeek& week : chart.stores[index].weeks) {
      double value = 0;
      if (!valueOf(week, measure, value)) continue;
      largest = std::max(largest, value);
      smallest = std::min(smallest, value);
    }
  // A negative figure (hours taken back) takes the axis below 0.
  const AxisTicks ticks = axisTicks(largest, 4, smallest);
  setColour(cr, kInk);
  painter.draw(title, kPanelStyle, plot.left, plot.top - painter.lineHeight(kPanelStyle) - 8,
               plot.width);
  drawValueAxis(cr, painter, ticks, plot.left, plot.top, plot.top + plot.height, plot.width,
                kAxisStyle, unit);

  // The maximum with 1 avoids a division by zero when there are no weeks. Each week is drawn in
  // the middle of its column: with 10 weeks over 500 points, step is 50 and the first week lies 25
  // points from the left.
  const double step = plot.width / static_cast<double>(std::max<std::size_t>(weeks.size(), 1));
  const auto xOf = [&](std::size_t i) { return plot.left + step * (static_cast<double>(i) + 0.5); };
  const auto yOf = [&](double value) {
    return plot.top + plot.height - axisFraction(ticks, value) * plot.height;
  };
  if (weekLabels) {
    const double labelWidth = painter.width("0000-00-00", kAxisStyle) + 6;
    // Only every so many weeks are named, so that labels do not overlap: a label 40 points wide
    // over steps of 15 gives 3, naming weeks 0, 3, 6 and so on.
    const std::size_t every =
        std::max<std::size_t>(1, static_cast<std::size_t>(std::ceil(labelWidth / step)));
    setColour(cr, kAxisGrey);
    // A name under the last weeks is moved left to end with the chart.
    for (std::size_t i = 0; i < weeks.size(); i += every)
      painter.draw(weeks[i], kAxisStyle,
                   std::min(xOf(i) - labelWidth / 2, plot.left + plot.width - labelWidth),
                   plot.top + plot.height + 3, labelWidth, TextAlign::kCenter);
  }
  for (std::size_t index = first; index < last; ++index) {
    const int shown = static_cast<int>(index - first);
    seriesLine(cr, shown);
    // A line joins neighbouring weeks only; a week the store lacks breaks it.
    std::size_t previous = weeks.size();
    // Lines depend on each store's weeks being in ascending order, since only a week exactly one
    // column after the previous one is joined to it. weeks.size() means no previous point: one
    // more than that is no column, so the next week starts a new piece.
    for (const LedgerChartWeek& week : chart.stores[index].weeks) {
      double value = 0;
      const std::size_t at = column[week.weekStarting];
      if (!valueOf(week, measure, value)) {
        previous = weeks.size();
        continue;
      }
      if (previous + 1 == at)
        cairo_line_to(cr, xOf(at), yOf(value));
      else
        cairo_move_to(cr, xOf(at), yOf(value));
      previous = at;
    }
    // A week with no neighbour adds only a move to the path, which strokes nothing; its marker
    // alone shows it.
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    // Markers need a second pass, because marker fills the whole current path and would take in
    // the line if it were not stroked yet.
    for (const LedgerChartWeek& week : chart.stores[index].weeks) {
      double value = 0;
      // Weeks less than 8 points apart get smaller markers.
      if (valueOf(week, measure, value))
        marker(cr, shown, xOf(column[week.weekStarting]), yOf(value), step < 8 ? 1.4 : 2.4);
    }
  }
}

double drawHeader(cairo_t* cr, TextPainter& painter, const LedgerChart& chart, double x, double y,
                  double width, const std::string& pageText) {
  setColour(cr, kInk);
  // The heading is held to 0.4 of the width; the range gets what is left after the heading and
  // page text, less 10 points of space on either side.
  const double headingWidth =
      painter.drawHeading(1, chart.heading, kHeadingStyle, x, y, width * 0.4);
  const double pageWidth = painter.width(pageText, kLegendStyle);
  painter.draw(chart.rangeText, kRangeStyle, x + headingWidth + 10,
               y + painter.lineHeight(kHeadingStyle) - painter.lineHeight(kRangeStyle),
               width - headingWidth - 20 - pageWidth);
  painter.draw(pageText, kLegendStyle, x, y + 4, width, TextAlign::kRight);
  return y + painter.lineHeight(kHeadingStyle) + 4;
}

}  // namespace

int ledgerChartPages(const LedgerChart& chart) {
  // Rounds up, with one page even for no stores: 0 and 8 stores give 1 page, 9 give (9 + 7) / 8 =
  // 2.
  return static_cast<int>(
      std::max<std::size_t>(1, (chart.stores.size() + kStoresPerPage - 1) / kStoresPerPage));
}

bool drawLedgerChart(Document& document, TextPainter& painter, const LedgerChart& chart) {
  const PageSize size = document.size();
  const double left = kPageMargin, width = size.width - 2 * kPageMargin;
  const double bottom = size.height - kPageMargin;
  const std::size_t stores = chart.stores.size();
  const std::size_t pages = static_cast<std::size_t>(ledgerChartPages(chart));
  for (std::size_t page = 0; page < pages; ++page) {
    cairo_t* cr = document.beginPage(page == 0 ? chart.heading : "");
    if (cr == nullptr) return false;
    // The painter must be given the context again on every page, since SVG and PNG pages each have
    // their own.
    painter.use(cr);
    const std::size_t first = page * kStoresPerPage;
    const std::size_t last = std::min(stores, first + kStoresPerPage);
    const std::string pageText = pages > 1
                                     ? "stores " + std::to_string(first + 1) + " to " +
                                           std::to_string(last) + " of " + std::to_string(stores)
                                     : "";
    double y = drawHeader(cr, painter, chart, left, kPageMargin, width, pageText);
    y = drawLegend(cr, painter, chart, first, last, left, y, width) + 6;

    // The columns are the weeks of this page's stores only, so pages may differ in their weeks.
    // The three panels share them and therefore line up.
    std::vector<std::string> weeks;
    for (std::size_t index = first; index < last; ++index)
      for (const LedgerChartWeek& week : chart.stores[index].weeks)
        weeks.push_back(week.weekStarting);
    // Compared as text, which is date order for dates written year first, as in the label
    // drawPanel measures.
    std::sort(weeks.begin(), weeks.end());
    weeks.erase(std::unique(weeks.begin(), weeks.end()), weeks.end());

    // Three charts, each under its title, the weeks named under the last.
    const double axisRoom = 44;
    const double titleRoom = painter.lineHeight(kPanelStyle) + 10;
    const double labelRoom = painter.lineHeight(kAxisStyle) + 6;
    const double gap = 6;
    // What is left below the legend after the labels, three titles and two gaps, split in three:
    // 400 points less 14, 63 and 12 leave 311, about 103.7 for each panel.
    const double panel = (bottom - y - labelRoom - 3 * titleRoom - 2 * gap) / 3;
    const struct {
      Measure measure;
      const char* title;
      const char* unit;
    } panels[] = {{Measure::kPayroll, "Payroll per week", "amount"},
                  {Measure::kPaidHours, "Paid hours per week", "hours"},
                  {Measure::kOvertimeShare, "Overtime share of paid hours per week", "%"}};
    for (int i = 0; i < 3; ++i) {
      // y becomes the top of the plot; drawPanel puts the title in the room just skipped.
      y += titleRoom;
      drawPanel(cr, painter, chart, first, last, weeks, panels[i].measure, panels[i].title,
                panels[i].unit, {left + axisRoom, y, width - axisRoom, panel}, i == 2);
      y += panel + gap;
    }
    if (!document.endPage()) return false;
  }
  return !document.failed();
}

bool drawLedgerFigures(Document& document, TextPainter& painter, const LedgerChart& chart) {
  struct Line {
    const LedgerChartWeek* week;
    const std::string* store;
  };
  // The lines only point into chart, which must stay unchanged until the last page is drawn.
  std::vector<Line> lines;
  for (const LedgerChartStore& store : chart.stores)
    for (const LedgerChartWeek& week : store.weeks) lines.push_back({&week, &store.name});
  // A stable sort keeps the stores of one week in the chart's order.
  std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
    return a.week->weekStarting < b.week->weekStarting;
  });

  const PageSize size = document.size();
  const double width = size.width - 2 * kPageMargin;
  const double bottom = size.height - kPageMargin;
  constexpr double gap = 24;
  const double half = (width - gap) / 2;
  // Columns of a half: week, store, payroll, paid hours, overtime hours, share.
  const double widths[6] = {half * 0.16, half * 0.30, half * 0.16,
                            half * 0.13, half * 0.13, half * 0.12};
  const char* heads[6] = {"Week", "Store", "Payroll", "Paid hours", "Overtime", "Share %"};
  // Runs on across halves and pages: the left half is filled first, then the right, then the next
  // page goes on from there.
  std::size_t next = 0;
  int page = 0;
  // The test comes last so that a ledger without weeks still gets a page with its heads.
  do {
    cairo_t* cr = document.beginPage(page == 0 ? "Figures by week" : "");
    if (cr == nullptr) return false;
    painter.use(cr);
    ++page;
    double top = drawHeader(cr, painter, {"Figures by week", chart.rangeText, {}}, kPageMargin,
                            kPageMargin, width, page > 1 ? "page " + std::to_string(page) : "");
    top += 6;
    const double line = painter.lineHeight(kFigureStyle) + 1;
    for (int side = 0; side < 2; ++side) {
      double x = kPageMargin + side * (half + gap);
      double y = top;
      setColour(cr, kInk);
      for (int c = 0; c < 6; ++c) {
        painter.draw(heads[c], kFigureHeadStyle, x, y, widths[c] - 2,
                     c == 1 || c == 0 ? TextAlign::kLeft : TextAlign::kRight);
        x += widths[c];
      }
      y += line + 2;
      // A row is drawn only when its full height fits above the bottom margin.
      for (; next < lines.size() && y + line <= bottom; ++next, y += line) {
        const LedgerChartWeek& week = *lines[next].week;
        double share = 0;
        const bool hasShare = valueOf(week, Measure::kOvertimeShare, share);
        const std::string cells[6] = {week.weekStarting,
                                      *lines[next].store,
                                      centsText(week.payrollCents),
                                      hoursText(week.paidHours),
                                      hoursText(week.overtimeHours),
                                      hasShare ? hoursText(share) : "-"};
        // x has moved past the last column in the row before and must return to the left of its
        // half.
        x = kPageMargin + side * (half + gap);
        for (int c = 0; c < 6; ++c) {
          painter.draw(cells[c], kFigureStyle, x, y, widths[c] - 4,
                       c <= 1 ? TextAlign::kLeft : TextAlign::kRight);
          x += widths[c];
        }
      }
    }
    if (!document.endPage()) return false;
  } while (next < lines.size());
  return !document.failed();
}
