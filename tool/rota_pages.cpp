/*
 * Draws a week's rota as a document: first the week overview, then one or more pages for each
 * department with a row per employee, the shifts as text and bars on a time scale, and the sums on
 * the department's last page. paginateRota splits the rows by the capacity that Frame's measures
 * give, and PageDrawer draws with the same measures. The split comes before drawing, because the
 * footers print the total number of pages. PageDrawer's methods share one cairo context, whose
 * colour, path and dash setting carry over from one call to the next.
 */
#include "tool/rota_pages.h"

#include <algorithm>

#include "drawing/chart_parts.h"
#include "drawing/text_painter.h"
#include "text/amount_text.h"

namespace {

constexpr int kDayMinutes = 24 * 60;

// The page's bands, from the top margin down (points).
constexpr double kHeadingHeight = 46;     // store and week, then the department
constexpr double kColumnHeadHeight = 15;  // "Sun 20 Dec" ...
constexpr double kScaleHeight = 9;        // the hours 6, 12, 18 of each day
constexpr double kRowHeight = 21;
constexpr double kSumLineHeight = 13;
// Three lines come to 39 points; the other 8 hold the gap above the box in drawSums and its
// padding. rotaCapacity reserves these 47 points, so a taller box needs a larger figure here.
constexpr double kSumsHeight = 8 + 3 * kSumLineHeight;
constexpr double kFooterHeight = 14;
constexpr double kNameWidth = 178;
constexpr double kCellPadding = 3;
constexpr double kBarTop = 13;  // in a row
constexpr double kBarHeight = 5;

constexpr Colour kGrey{0.42, 0.42, 0.45};
constexpr Colour kRule{0.7, 0.7, 0.74};
constexpr Colour kShade{0.94, 0.95, 0.97};
constexpr Colour kHeadFill{0.86, 0.9, 0.95};
constexpr Colour kSumsFill{0.9, 0.94, 0.9};
constexpr Colour kBar{0.16, 0.42, 0.66};
constexpr Colour kWarning{0.75, 0.1, 0.1};

constexpr TextStyle kStoreStyle{14, true};
constexpr TextStyle kWeekStyle{11};
constexpr TextStyle kDepartmentStyle{12, true};
constexpr TextStyle kColumnStyle{8, true};
constexpr TextStyle kScaleStyle{5.5};
constexpr TextStyle kNameStyle{8, true};
constexpr TextStyle kDetailStyle{6.5};
constexpr TextStyle kMarkStyle{6.5, true};
constexpr TextStyle kShiftStyle{7.5, false, true};
constexpr TextStyle kInvalidStyle{7.5, false, true, true};
constexpr TextStyle kSumLabelStyle{7.5, true};
constexpr TextStyle kSumStyle{7.5, false, true};
constexpr TextStyle kFooterStyle{6.5};

// Where the parts of a page lie; the same on every page of a paper.
struct Frame {
  PageSize size;
  double left = kPageMargin;
  double right = 0;  // the grid's right edge
  double dayWidth = 0;
  double gridTop = 0;  // the first row's top
  double footerTop = 0;

  // The bands add up to the grid's top: 46 + 15 + 9 puts the first row 70 points below the margin.
  explicit Frame(PageSize page) : size(page) {
    right = page.width - kPageMargin;
    dayWidth = (right - left - kNameWidth) / 7;
    gridTop = kPageMargin + kHeadingHeight + kColumnHeadHeight + kScaleHeight;
    footerTop = page.height - kPageMargin - kFooterHeight;
  }
  double dayLeft(int day) const { return left + kNameWidth + day * dayWidth; }
  // The x of a time of the shift's day; past 24:00 in the next day's cell.
  double timeX(int day, int minutes) const {
    // 25:00 on Sunday is 1500 minutes, one cell and 1/24 of the next, so it lands at 1:00 on
    // Monday.
    return dayLeft(day) + dayWidth * minutes / kDayMinutes;
  }
};

void fillBox(cairo_t* cr, const Colour& c, double x, double y, double width, double height) {
  setColour(cr, c);
  cairo_rectangle(cr, x, y, width, height);
  cairo_fill(cr);
}

void line(cairo_t* cr, const Colour& c, double width, double x0, double y0, double x1, double y1) {
  setColour(cr, c);
  cairo_set_line_width(cr, width);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  cairo_stroke(cr);
}

// A segment added to the path, which one stroke draws with the others:
// a PDF pays for each drawing operation far more than for a path's length.
void addSegment(cairo_t* cr, double x0, double y0, double x1, double y1) {
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
}

// The stroke also empties the path, so the next segments start a new one with their own colour and
// width.
void strokePath(cairo_t* cr, const Colour& c, double width) {
  setColour(cr, c);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

std::string shownName(const std::string& department) {
  return department.empty() ? "(no department)" : department;
}

// Keeps references to the document, week and heading, which must outlive it; texts that are the
// same on all its pages are made once in the constructor.
class PageDrawer {
 public:
  PageDrawer(Document& document, const RotaWeek& week, const RotaHeading& heading)
      : document_(document), week_(week), heading_(heading), frame_(document.size()) {
    for (int day = 0; day < 7; ++day) dayTexts_[day] = rotaDayText(heading.sunday, day);
    weekText_ = rotaWeekText(heading.sunday);
  }

  // Later layers cover earlier ones, so the order matters: shading lies under the texts and ticks,
  // and bars lie over the ticks. The painter must be given the new page's context before any text
  // is drawn. False when the page cannot be begun or ended.
  bool draw(const RotaPage& page, int number, int pages) {
    const RotaDepartment& department = week_.departments[page.department];
    const std::string name = shownName(department.name);
    cairo_t* cr = document_.beginPage(page.continued ? name + " (continued)" : name);
    if (cr == nullptr) return false;
    cr_ = cr;
    painter_.use(cr);
    drawHeading(name, page.continued);
    drawColumnHeads();
    const RotaRow* rows = department.rows.data() + page.firstRow;
    drawShading(page.rows);
    double y = frame_.gridTop;
    for (std::size_t i = 0; i < page.rows; ++i, y += kRowHeight) drawRowTexts(rows[i], y);
    drawTicks(rows, page.rows);
    drawBars(rows, page.rows);
    if (department.rows.empty()) {
      setColour(cr, kGrey);
      painter_.draw("No employees in this department this week.", {9, false, false, true},
                    frame_.left + kCellPadding, y + 6);
      y += kRowHeight;
    }
    drawColumnRules(frame_.gridTop, y);
    if (page.last) drawSums(department, y);
    drawFooter(number, pages);
    return document_.endPage();
  }

 private:
  void drawHeading(const std::string& department, bool continued) {
    const double top = kPageMargin;
    const double width = frame_.right - frame_.left;
    setColour(cr_, kInk);
    painter_.drawHeading(1, heading_.storeName, kStoreStyle, frame_.left, top, width * 0.55);
    painter_.draw(weekText_, kWeekStyle, frame_.left + width * 0.55, top + 2, width * 0.45,
                  TextAlign::kRight);
    const std::string title = continued ? department + " (continued)" : department;
    painter_.drawHeading(2, title, kDepartmentStyle, frame_.left, top + 21, width);
  }

  void drawColumnHeads() {
    const double top = frame_.gridTop - kScaleHeight - kColumnHeadHeight;
    fillBox(cr_, kHeadFill, frame_.left, top, frame_.right - frame_.left,
            kColumnHeadHeight + kScaleHeight);
    setColour(cr_, kInk);
    painter_.draw("Employee", kColumnStyle, frame_.left + kCellPadding, top + 3);
    painter_.draw("F/P · planned hours", kScaleStyle, frame_.left + kCellPadding, top + 15);
    for (int day = 0; day < 7; ++day) {
      const double x = frame_.dayLeft(day);
      setColour(cr_, kInk);
      painter_.draw(dayTexts_[day], kColumnStyle, x, top + 3, frame_.dayWidth, TextAlign::kCenter);
      setColour(cr_, kGrey);
      for (int hour = 6; hour < 24; hour += 6) {
        const double at = frame_.timeX(day, hour * 60);
        painter_.draw(std::to_string(hour), kScaleStyle, at - 8, top + 15, 16, TextAlign::kCenter);
      }
    }
  }

  void drawColumnRules(double top, double bottom) {
    const double headTop = top - kScaleHeight - kColumnHeadHeight;
    for (int day = 0; day < 7; ++day)
      addSegment(cr_, frame_.dayLeft(day), headTop, frame_.dayLeft(day), bottom);
    addSegment(cr_, frame_.right, headTop, frame_.right, bottom);
    addSegment(cr_, frame_.left, headTop, frame_.left, bottom);
    strokePath(cr_, kRule, 0.6);
    addSegment(cr_, frame_.left, top, frame_.right, top);
    addSegment(cr_, frame_.left, bottom, frame_.right, bottom);
    strokePath(cr_, kInk, 0.8);
  }

  // Every other row's background: a line as wide as the row is high, in
  // one stroke (a PDF writes a line in half the figures of a rectangle).
  void drawShading(std::size_t rows) {
    if (rows < 2) return;
    for (std::size_t i = 1; i < rows; i += 2) {
      // Row 1 has its middle 31.5 points below the grid's top; the stroke of 21 points covers 21
      // to 42, exactly the row.
      const double middle = frame_.gridTop + (i + 0.5) * kRowHeight;
      addSegment(cr_, frame_.left, middle, frame_.right, middle);
    }
    strokePath(cr_, kShade, kRowHeight);
  }

  void drawRowTexts(const RotaRow& row, double y) {
    const double nameX = frame_.left + kCellPadding;
    const double nameWidth = kNameWidth - 2 * kCellPadding;
    setColour(cr_, kInk);
    painter_.draw(row.name, kNameStyle, nameX, y + 2, nameWidth);
    std::string detail;
    if (row.employment == 'F' || row.employment == 'P')
      detail = std::string(1, row.employment) + " · ";
    detail += hoursText(row.plannedHours) + " h";
    setColour(cr_, kGrey);
    const double detailWidth = painter_.draw(detail, kDetailStyle, nameX, y + 12, nameWidth);
    if (row.overForty) {
      setColour(cr_, kWarning);
      painter_.draw("over 40 h", kMarkStyle, nameX + detailWidth + 6, y + 12,
                    nameWidth - detailWidth - 6);
    }
    for (int day = 0; day < 7; ++day) drawShiftText(row.shifts[day], day, y);
  }

  void drawShiftText(const RotaShift& shift, int day, double y) {
    if (!shift.present) return;
    const double x = frame_.dayLeft(day) + kCellPadding;
    const double width = frame_.dayWidth - 2 * kCellPadding;
    if (!shift.valid) {
      setColour(cr_, kWarning);
      painter_.draw(shift.text + " \u2717", kInvalidStyle, x, y + 2, width, TextAlign::kCenter);
      return;
    }
    setColour(cr_, kInk);
    painter_.draw(shift.text, kShiftStyle, x, y + 2, width, TextAlign::kCenter);
  }

  // The time scale of each worked day in the bars' band; a day off is left
  // blank. The ticks of a run of rows working the day are one dashed line
  // per hour, a dash in each row, and all of them one stroke.
  void drawTicks(const RotaRow* rows, std::size_t count) {
    // 8 points, from 11.5 to 19.5 in the row, so that a tick shows 1.5 points above and below a
    // bar drawn over it.
    constexpr double kTickLength = kBarHeight + 3;
    bool any = false;
    for (int day = 0; day < 7; ++day)
      for (std::size_t first = 0; first < count;) {
        if (!rows[first].shifts[day].present) {
          ++first;
          continue;
        }
        // An invalid shift counts as present here, so its cell gets ticks though no bar.
        std::size_t end = first + 1;
        while (end < count && rows[end].shifts[day].present) ++end;
        const double top = frame_.gridTop + first * kRowHeight + kBarTop - 1.5;
        // For a run of three rows the line is 2 * 21 + 8 = 50 points long: dashes at 0 to 8, 21 to
        // 29 and 42 to 50, one in each row.
        const double bottom = top + (end - first - 1) * kRowHeight + kTickLength;
        for (int hour = 6; hour < 24; hour += 6) {
          const double x = frame_.timeX(day, hour * 60);
          addSegment(cr_, x, top, x, bottom);
        }
        any = true;
        first = end;
      }
    if (!any) return;
    // Each line starts the pattern anew, with a dash.
    const double dashes[2] = {kTickLength, kRowHeight - kTickLength};
    cairo_set_dash(cr_, dashes, 2, 0);
    strokePath(cr_, kRule, 0.4);
    // The dash setting stays with the context; without this the bars and rules drawn next would be
    // dashed.
    cairo_set_dash(cr_, nullptr, 0, 0);
  }

  // The valid shifts' bars as lines as wide as a bar is high, in one
  // stroke; then the arrowheads of those that run on past the week's last
  // day in one fill.
  void drawBars(const RotaRow* rows, std::size_t count) {
    bool bars = false, arrows = false;
    double y = frame_.gridTop;
    for (std::size_t i = 0; i < count; ++i, y += kRowHeight)
      for (int day = 0; day < 7; ++day) {
        const RotaShift& shift = rows[i].shifts[day];
        if (!shift.present || !shift.valid) continue;
        // Cut at the grid's edge; a shift that starts after Saturday's
        // midnight shows only the arrowhead.
        const double start = frame_.timeX(day, shift.start);
        const double end = std::min(frame_.timeX(day, shift.end), frame_.right);
        // At least 0.8 points, so that a very short shift stays visible, but no further than the
        // grid's right edge. A shift starting on or past that edge, such as Saturday 25:00, gets 0
        // or less and no bar.
        const double width = std::min(std::max(end - start, 0.8), frame_.right - start);
        if (width > 0) {
          addSegment(cr_, start, y + kBarTop + kBarHeight / 2, start + width,
                     y + kBarTop + kBarHeight / 2);
          bars = true;
        }
        arrows = arrows || runsPastTheWeek(shift, day);
      }
    if (bars) strokePath(cr_, kBar, kBarHeight);
    if (!arrows) return;
    // The rows are walked again because the arrowheads need a path of their own: they are filled,
    // in another colour, over the finished bars.
    y = frame_.gridTop;
    for (std::size_t i = 0; i < count; ++i, y += kRowHeight)
      for (int day = 0; day < 7; ++day) {
        const RotaShift& shift = rows[i].shifts[day];
        if (!shift.present || !shift.valid || !runsPastTheWeek(shift, day)) continue;
        const double barTop = y + kBarTop;
        // The tip lies on the grid's edge at the bar's middle; the base, 5 points to the left,
        // stands out 1.5 points above and below the bar.
        cairo_move_to(cr_, frame_.right - 5, barTop - 1.5);
        cairo_line_to(cr_, frame_.right, barTop + kBarHeight / 2);
        cairo_line_to(cr_, frame_.right - 5, barTop + kBarHeight + 1.5);
        cairo_close_path(cr_);
      }
    setColour(cr_, kInk);
    cairo_fill(cr_);
  }

  // The slack of 0.01 points absorbs rounding, so a Saturday shift ending at 24:00, right on the
  // edge, gets no arrowhead. One minute past it still counts as long as a day's cell is wider than
  // 14.4 points.
  bool runsPastTheWeek(const RotaShift& shift, int day) const {
    return frame_.timeX(day, shift.end) > frame_.right + 0.01;
  }

  // One line of the sums. A null days prints none in the seven cells instead of figures; a null
  // compare turns the marking of differences off.
  void drawSumLine(double y, const std::string& label, const float (*days)[7], const char* none,
                   const float* compare) {
    setColour(cr_, kInk);
    painter_.draw(label, kSumLabelStyle, frame_.left + kCellPadding, y,
                  kNameWidth - 2 * kCellPadding);
    for (int day = 0; day < 7; ++day) {
      const double x = frame_.dayLeft(day) + kCellPadding;
      const double width = frame_.dayWidth - 2 * kCellPadding;
      if (days == nullptr) {
        setColour(cr_, kGrey);
        painter_.draw(none, kDetailStyle, x, y + 1, width, TextAlign::kRight);
        continue;
      }
      const std::string text = hoursText((*days)[day]);
      // Compared as printed, so that a difference too small to show in the figures does not turn a
      // cell red.
      const bool differs = compare != nullptr && text != hoursText(compare[day]);
      setColour(cr_, differs ? kWarning : kInk);
      painter_.draw(text, kSumStyle, x, y, width, TextAlign::kRight);
    }
  }

  // Without a plan the planned line and the cost say so in words, and the scheduled sums are not
  // compared with anything.
  void drawSums(const RotaDepartment& d, double top) {
    const double y = top + 4;
    fillBox(cr_, kSumsFill, frame_.left, y, frame_.right - frame_.left, 3 * kSumLineHeight + 2);
    line(cr_, kInk, 1.2, frame_.left, y, frame_.right, y);
    drawSumLine(y + 3,
                d.planKnown ? "Planned hours · week " + hoursText(d.plannedWeek) + " h"
                            : std::string("Planned hours: no plan"),
                d.planKnown ? &d.planned : nullptr, "no plan", nullptr);
    drawSumLine(y + 3 + kSumLineHeight,
                "Scheduled hours · week " + hoursText(d.scheduledWeek) + " h", &d.scheduled, "",
                d.planKnown ? d.planned : nullptr);
    setColour(cr_, kInk);
    const std::string cost = d.planKnown
                                 ? "Planned wage cost of the week: " + moneyText(d.wageCost)
                                 : "Planned wage cost of the week: no plan (no department record)";
    painter_.draw(cost, kSumLabelStyle, frame_.left + kCellPadding, y + 3 + 2 * kSumLineHeight,
                  frame_.right - frame_.left - 2 * kCellPadding);
    line(cr_, kInk, 0.8, frame_.left, y + 3 * kSumLineHeight + 2, frame_.right,
         y + 3 * kSumLineHeight + 2);
  }

  void drawFooter(int number, int pages) {
    const double y = frame_.footerTop + 4;
    const double width = frame_.right - frame_.left;
    setColour(cr_, kGrey);
    painter_.draw(
        "+1: on the next day   \u2717: not a valid shift (no bar)   over 40 h: planned above 40 "
        "hours   red sums: scheduled differs from the plan",
        kFooterStyle, frame_.left, y + 1, width * 0.8);
    setColour(cr_, kInk);
    painter_.draw("Page " + std::to_string(number) + " of " + std::to_string(pages), {8},
                  frame_.left + width * 0.8, y, width * 0.2, TextAlign::kRight);
  }

  Document& document_;
  const RotaWeek& week_;
  const RotaHeading& heading_;
  Frame frame_;
  TextPainter painter_;
  cairo_t* cr_ = nullptr;
  std::string dayTexts_[7];
  std::string weekText_;
};

}  // namespace

// Whole rows that fit between the grid's top and the footer, without and with the sums; the cast
// drops the fraction. 455 points of room give 21 rows (21.7) and, less the 47 of the sums, 19
// (19.4). The page must be high enough for one row beside the sums.
RotaCapacity rotaCapacity(PageSize size) {
  const Frame frame(size);
  const double room = frame.footerTop - frame.gridTop;
  return {static_cast<std::size_t>(room / kRowHeight),
          static_cast<std::size_t>((room - kSumsHeight) / kRowHeight)};
}

// The pages come in the order of the departments, with at least one for each; a department's pages
// are consecutive and only its final one has last set.
std::vector<RotaPage> paginateRota(const RotaWeek& week, PageSize size) {
  const RotaCapacity capacity = rotaCapacity(size);
  std::vector<RotaPage> pages;
  for (std::size_t d = 0; d < week.departments.size(); ++d) {
    std::size_t left = week.departments[d].rows.size();
    std::size_t first = 0;
    // Full pages while the rest does not fit beside the sums; the last
    // page keeps at least one row.
    while (left > capacity.rowsWithSums) {
      // With capacities 21 and 19, 21 rows split into 20 and 1, and 50 into 21, 21 and 8. When a
      // row fits beside the sums, left is at least 2 here, so take is not 0 and the loop ends.
      const std::size_t take = std::min(capacity.rows, left - 1);
      pages.push_back({d, first, take, first > 0, false});
      first += take;
      left -= take;
    }
    // Also reached with no rows at all: an empty department gets one page with 0 rows, for its
    // note and sums.
    pages.push_back({d, first, left, first > 0, true});
  }
  return pages;
}

// The planned figures and the cost are copied even without a plan; planKnown goes along to tell
// the two cases apart.
WeekOverview rotaOverview(const RotaWeek& week, const RotaHeading& heading) {
  WeekOverview overview;
  overview.storeName = heading.storeName;
  overview.weekText = rotaWeekText(heading.sunday);
  for (const RotaDepartment& d : week.departments) {
    DepartmentDayHours& hours = overview.departments.emplace_back();
    hours.name = shownName(d.name);
    hours.planKnown = d.planKnown;
    for (int day = 0; day < 7; ++day) {
      hours.planned[day] = d.planned[day];
      hours.scheduled[day] = d.scheduled[day];
    }
    hours.wageCost = d.wageCost;
  }
  return overview;
}

// False when a page cannot be drawn, counted refuses the total, or the document reports a failure
// at the end. counted may be empty; it is called after the overview and before the first
// department page.
bool drawRota(Document& document, const RotaWeek& week, const RotaHeading& heading,
              const std::function<bool(int pages)>& counted) {
  const std::vector<RotaPage> pages = paginateRota(week, document.size());
  {
    TextPainter painter;
    if (!drawWeekOverview(document, painter, rotaOverview(week, heading))) return false;
  }
  // document.pages() now includes the overview: with one page of it and three for the departments
  // the total is 4.
  const int total = document.pages() + static_cast<int>(pages.size());
  if (counted && !counted(total)) return false;
  PageDrawer drawer(document, week, heading);
  // The number is taken before draw begins the page, hence the 1 added.
  for (const RotaPage& page : pages)
    if (!drawer.draw(page, document.pages() + 1, total)) return false;
  return !document.failed();
}
