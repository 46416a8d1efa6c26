/*
 * Draws a week's departments as a grid of bar charts, spread over as many pages as needed.
 * drawWeekOverview begins each page, has drawHeader put the heading, legend and totals at its top,
 * and divides the room below the y it returns into the cells gridFor chooses. drawDepartment then
 * fills one cell with the cost, the hour axis, the bars and the table of figures. Cairo's source
 * colour is shared by all of them: swatches and bars change it, so ink is set again before the
 * text that follows them.
 */
#include "drawing/week_overview.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "drawing/chart_parts.h"
#include "text/amount_text.h"

namespace {

constexpr const char* kDayNames[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
// Has to fit the largest grid gridFor gives, three columns by two rows; a seventh chart would land
// in a third row, below the page's margin.
constexpr std::size_t kPerPage = 6;

constexpr TextStyle kStoreStyle{15, true};
constexpr TextStyle kTitleStyle{12, true};
constexpr TextStyle kWeekStyle{11};
constexpr TextStyle kSmallStyle{8};
constexpr TextStyle kNameStyle{9, true};
constexpr TextStyle kCostStyle{8};
constexpr TextStyle kNoPlanStyle{8, false, false, true};
constexpr TextStyle kFigureStyle{6};
constexpr TextStyle kDayStyle{6, true};
constexpr TextStyle kNoPlanFigureStyle{6, false, false, true};

struct Box {
  double x = 0, y = 0, width = 0, height = 0;
};

// Columns and rows of the grid for a page of count departments: one big
// chart for one, a row for up to three, two rows after that.
void gridFor(std::size_t count, int& columns, int& rows) {
  // Four departments get two by two, five or six get three by two. Both results are at least 1
  // even for a count of 0, as the cell size is divided by them.
  columns = count <= 1 ? 1 : count == 2 ? 2 : count == 4 ? 2 : 3;
  rows = count <= 3 ? 1 : 2;
}

double sum(const double (&hours)[7]) {
  double total = 0;
  for (double each : hours) total += each;
  return total;
}

void swatch(cairo_t* cr, double x, double y, double size, bool planned) {
  cairo_rectangle(cr, x, y, size, size);
  setColour(cr, planned ? kPlannedFill : kScheduledFill);
  // Filling keeps the path here so that the stroke below can outline the same square.
  cairo_fill_preserve(cr);
  setColour(cr, planned ? kPlannedEdge : kScheduledFill);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
}

// Whether a figure is drawn as a bar and counts towards its axis: a
// damaged record's infinity or NaN is shown only as text.
bool drawable(double value) { return value > 0 && std::isfinite(value); }

// The bar of one figure, from the axis's bottom up to its value.
void bar(cairo_t* cr, double x, double width, double bottom, double height, bool planned) {
  // The height arrives already scaled to the page, so this also leaves out days of zero or
  // negative hours.
  if (!drawable(height)) return;
  cairo_rectangle(cr, x, bottom - height, width, height);
  setColour(cr, planned ? kPlannedFill : kScheduledFill);
  if (!planned) {
    cairo_fill(cr);
    return;
  }
  cairo_fill_preserve(cr);
  setColour(cr, kPlannedEdge);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
}

// The page's heading, legend and totals; gives the y below them.
double drawHeader(cairo_t* cr, TextPainter& painter, const WeekOverview& overview, const Box& page,
                  int pageNumber, int pageCount) {
  double y = page.y;
  setColour(cr, kInk);
  painter.drawHeading(1, overview.storeName, kStoreStyle, page.x, y, page.width);
  y += painter.lineHeight(kStoreStyle);
  const double titleWidth =
      painter.drawHeading(2, "Week overview", kTitleStyle, page.x, y, page.width * 0.4);
  // The week's text is smaller than the title, so it starts lower by the difference in line height
  // and both lines end at the same y.
  const double weekY = y + painter.lineHeight(kTitleStyle) - painter.lineHeight(kWeekStyle);
  const std::string pageText =
      pageCount > 1 ? "page " + std::to_string(pageNumber) + " of " + std::to_string(pageCount)
                    : "";
  // An empty page text measures 0, which leaves its room to the week's text when there is only one
  // page.
  const double pageWidth = painter.width(pageText, kSmallStyle);
  // The box runs from 12 points after the title to 12 points before the page number, hence the 24,
  // so a long week text is cut before it reaches the number.
  painter.draw(overview.weekText, kWeekStyle, page.x + titleWidth + 12, weekY,
               page.width - titleWidth - 24 - pageWidth);
  painter.draw(pageText, kSmallStyle, page.x, weekY + 2, page.width, TextAlign::kRight);
  y += painter.lineHeight(kTitleStyle) + 4;

  const double line = painter.lineHeight(kSmallStyle);
  // The swatch is four fifths of the line and centred on it: a line of 10 gives a square of 8 with
  // 1 free above and below.
  const double size = line * 0.8;
  double x = page.x;
  swatch(cr, x, y + (line - size) / 2, size, true);
  x += size + 4;
  setColour(cr, kInk);
  x += painter.draw("Planned hours", kSmallStyle, x, y) + 14;
  swatch(cr, x, y + (line - size) / 2, size, false);
  x += size + 4;
  setColour(cr, kInk);
  x += painter.draw("Scheduled hours", kSmallStyle, x, y) + 14;

  double planned = 0, scheduled = 0, cost = 0;
  for (const DepartmentDayHours& each : overview.departments) {
    // Planned hours count only where a plan is known, while scheduled hours are added for each
    // department.
    if (each.planKnown) planned += sum(each.planned);
    scheduled += sum(each.scheduled);
    cost += each.wageCost;
  }
  const std::string totals = "Week: planned " + hoursText(planned) + " h, scheduled " +
                             hoursText(scheduled) + " h, planned wage cost " + moneyText(cost);
  // x is now just past the legend, so the totals are right-aligned in what is left of the line and
  // cut there if too long.
  painter.draw(totals, kSmallStyle, x, y, page.x + page.width - x, TextAlign::kRight);
  y += line + 4;
  setColour(cr, kAxisGrey);
  cairo_set_line_width(cr, 0.6);
  cairo_move_to(cr, page.x, y);
  cairo_line_to(cr, page.x + page.width, y);
  cairo_stroke(cr);
  return y + 8;
}

// largestCost: the largest planned wage cost of the week's departments, the
// full length of the cost bar.
void drawDepartment(cairo_t* cr, TextPainter& painter, const DepartmentDayHours& department,
                    const Box& box, double largestCost) {
  constexpr double pad = 6;
  setColour(cr, kGridGrey);
  cairo_set_line_width(cr, 0.6);
  cairo_rectangle(cr, box.x, box.y, box.width, box.height);
  cairo_stroke(cr);

  const double left = box.x + pad;
  const double inner = box.width - 2 * pad;
  double y = box.y + pad;
  setColour(cr, kInk);
  painter.draw(department.name, kNameStyle, left, y, inner);
  y += painter.lineHeight(kNameStyle);
  if (department.planKnown) {
    // The cost as text, and as a bar against the week's largest, so that
    // the departments' costs compare at a glance across the pages.
    const double costWidth = painter.draw("Planned wage cost " + moneyText(department.wageCost),
                                          kCostStyle, left, y, inner * 0.6);
    // The bar begins where the cost text really ended, so its room differs from one department to
    // the next.
    const double barLeft = left + costWidth + 6, barRoom = left + inner - barLeft;
    const double line = painter.lineHeight(kCostStyle);
    // A largest cost of 0 would be divided by below. With a largest of 2000 and room for 120
    // points, a cost of 500 gives a bar of 30.
    if (largestCost > 0 && drawable(department.wageCost) && barRoom > 0) {
      cairo_rectangle(cr, barLeft, y + line * 0.2, department.wageCost / largestCost * barRoom,
                      line * 0.6);
      setColour(cr, kPlannedFill);
      cairo_fill_preserve(cr);
      setColour(cr, kPlannedEdge);
      cairo_set_line_width(cr, 0.6);
      cairo_stroke(cr);
      setColour(cr, kInk);
    }
  } else
    painter.draw("no plan", kNoPlanStyle, left, y, inner);
  // The line is used up with or without a plan, so the charts in a row of the grid start at the
  // same height.
  y += painter.lineHeight(kCostStyle);

  // Planned and scheduled hours share one axis, so the largest is sought over both. It stays 0
  // when no day has a drawable figure.
  double largest = 0;
  for (int day = 0; day < 7; ++day) {
    if (drawable(department.scheduled[day])) largest = std::max(largest, department.scheduled[day]);
    if (department.planKnown && drawable(department.planned[day]))
      largest = std::max(largest, department.planned[day]);
  }
  // The scale further down divides by ticks.top, so the top has to be above zero even for a
  // largest of 0.
  const AxisTicks ticks = axisTicks(largest);

  const double figureLine = painter.lineHeight(kFigureStyle);
  // One column at the left serves both the axis numbers and the table's row names, so it takes the
  // widest of these texts plus a gap of 4.
  const double labels = std::max({painter.width("Scheduled", kFigureStyle),
                                  painter.width(tickText(ticks.top, ticks.step), kFigureStyle),
                                  painter.width("hours", kFigureStyle)}) +
                        4;
  const double chartLeft = left + labels;
  // Seven day columns and a week column 1.4 times as wide: 252 points of room give 30 a day and 42
  // for the week.
  const double column = (left + inner - chartLeft) / 8.4;
  const double chartTop = y + figureLine * 1.8;
  // The table is placed from the bottom of the box: three lines, for the day names, planned and
  // scheduled. The chart gets whatever height remains between it and the cost line.
  const double tableTop = box.y + box.height - pad - 3 * figureLine;
  const double chartBottom = tableTop - 3;
  // In a box too low for a readable chart, the table is left out as well; the name and the cost
  // line are already drawn.
  if (chartBottom - chartTop < 10) return;
  drawValueAxis(cr, painter, ticks, chartLeft, chartTop, chartBottom, 7 * column, kFigureStyle,
                "hours");

  // Points per hour: a chart 100 points high with a top of 40 gives 2.5, so a day of 16 hours is
  // 40 points high.
  const double scale = (chartBottom - chartTop) / ticks.top;
  // Two bars and the 1 point between them must fit in a day's column: at 30 points each bar is
  // 10.8, together 22.6, and the rest separates the days.
  const double barWidth = column * 0.36;
  for (int day = 0; day < 7; ++day) {
    const double middle = chartLeft + column * (day + 0.5);
    if (department.planKnown) {
      bar(cr, middle - barWidth - 0.5, barWidth, chartBottom, department.planned[day] * scale,
          true);
      bar(cr, middle + 0.5, barWidth, chartBottom, department.scheduled[day] * scale, false);
    } else {
      // With no planned bar beside it, the scheduled bar keeps its width and is centred on the
      // day.
      bar(cr, middle - barWidth / 2, barWidth, chartBottom, department.scheduled[day] * scale,
          false);
    }
  }

  // The figures under the bars: a column a day and one for the week.
  setColour(cr, kInk);
  // The table reuses the bars' column positions, so each figure is centred under its own day.
  const double weekLeft = chartLeft + 7 * column;
  const double weekWidth = left + inner - weekLeft;
  double row = tableTop;
  for (int day = 0; day < 7; ++day)
    painter.draw(kDayNames[day], kDayStyle, chartLeft + column * day, row, column,
                 TextAlign::kCenter);
  painter.draw("Week", kDayStyle, weekLeft, row, weekWidth, TextAlign::kCenter);
  row += figureLine;
  painter.draw("Planned", kFigureStyle, left, row, labels - 2);
  if (department.planKnown) {
    for (int day = 0; day < 7; ++day)
      painter.draw(hoursText(department.planned[day]), kFigureStyle, chartLeft + column * day, row,
                   column, TextAlign::kCenter);
    painter.draw(hoursText(sum(department.planned)), kFigureStyle, weekLeft, row, weekWidth,
                 TextAlign::kCenter);
  } else {
    // The note spans the seven day columns and the week's cell stays empty, so that a missing plan
    // is not read as zero hours.
    painter.draw("no plan", kNoPlanFigureStyle, chartLeft, row, 7 * column, TextAlign::kCenter);
  }
  row += figureLine;
  painter.draw("Scheduled", kFigureStyle, left, row, labels - 2);
  for (int day = 0; day < 7; ++day)
    painter.draw(hoursText(department.scheduled[day]), kFigureStyle, chartLeft + column * day, row,
                 column, TextAlign::kCenter);
  painter.draw(hoursText(sum(department.scheduled)), kFigureStyle, weekLeft, row, weekWidth,
               TextAlign::kCenter);
}

}  // namespace

bool drawWeekOverview(Document& document, TextPainter& painter, const WeekOverview& overview) {
  const PageSize size = document.size();
  const Box page{kPageMargin, kPageMargin, size.width - 2 * kPageMargin,
                 size.height - 2 * kPageMargin};
  const std::size_t count = overview.departments.size();
  // Rounds up, so 7 departments need 2 pages; a week without departments still gets one page, for
  // the message below.
  const int pageCount = count == 0 ? 1 : static_cast<int>((count + kPerPage - 1) / kPerPage);
  for (int pageIndex = 0; pageIndex < pageCount; ++pageIndex) {
    cairo_t* cr = document.beginPage(pageIndex == 0 ? "Week overview" : "");
    if (cr == nullptr) return false;
    painter.use(cr);
    const double top = drawHeader(cr, painter, overview, page, pageIndex + 1, pageCount);
    const std::size_t first = static_cast<std::size_t>(pageIndex) * kPerPage;
    // The inner minimum keeps the unsigned subtraction from wrapping below zero. With 13
    // departments the third page starts at 12 and holds 1.
    const std::size_t onPage = std::min(kPerPage, count - std::min(count, first));
    if (onPage == 0) {
      setColour(cr, kInk);
      painter.draw("No departments this week.", kWeekStyle, page.x, top, page.width);
    }
    // Taken over the whole week and not just this page, so that a cost bar means the same on each
    // page.
    double largestCost = 0;
    for (const DepartmentDayHours& each : overview.departments)
      if (each.planKnown && drawable(each.wageCost))
        largestCost = std::max(largestCost, each.wageCost);
    int columns = 1, rows = 1;
    // Continued pages keep the first page's size of chart.
    gridFor(pageCount > 1 ? kPerPage : onPage, columns, rows);
    constexpr double gap = 14;
    // Only the gaps between cells are taken off: 770 points in three columns lose two gaps of 14,
    // which leaves about 247 for each.
    const double width = (page.width - gap * (columns - 1)) / columns;
    const double height = (page.y + page.height - top - gap * (rows - 1)) / rows;
    for (std::size_t index = 0; index < onPage; ++index) {
      // Cells fill row by row: in three columns, index 4 goes to column 1 of row 1, both counted
      // from 0.
      const int column = static_cast<int>(index) % columns;
      const int row = static_cast<int>(index) / columns;
      drawDepartment(cr, painter, overview.departments[first + index],
                     {page.x + column * (width + gap), top + row * (height + gap), width, height},
                     largestCost);
    }
    if (!document.endPage()) return false;
  }
  return !document.failed();
}
