#include "drawing/week_overview.h"

#include <cstdio>

namespace {

constexpr double kLine = 14;

}  // namespace

bool drawWeekOverview(Document& document, TextPainter& painter, const WeekOverview& overview) {
  const PageSize size = document.size();
  const int perPage = static_cast<int>((size.height - 2 * kPageMargin - 40) / kLine);
  const std::size_t count = overview.departments.size();
  std::size_t next = 0;
  do {
    cairo_t* cr = document.beginPage(next == 0 ? "Week overview" : "");
    if (cr == nullptr) return false;
    painter.use(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    painter.drawHeading(1, overview.storeName + ": week overview", {14, true}, kPageMargin,
                        kPageMargin);
    painter.draw(overview.weekText, {10}, kPageMargin, kPageMargin + 20);
    double y = kPageMargin + 40;
    for (int row = 0; row < perPage && next < count; ++row, ++next, y += kLine) {
      const DepartmentDayHours& d = overview.departments[next];
      double planned = 0, scheduled = 0;
      for (int day = 0; day < 7; ++day) {
        planned += d.planned[day];
        scheduled += d.scheduled[day];
      }
      char figures[160];
      if (d.planKnown)
        std::snprintf(figures, sizeof figures, "planned %.2f h, scheduled %.2f h, wage cost %.2f",
                      planned, scheduled, d.wageCost);
      else
        std::snprintf(figures, sizeof figures, "no plan, scheduled %.2f h", scheduled);
      painter.draw(d.name, {9}, kPageMargin, y, 200);
      painter.draw(figures, {9}, kPageMargin + 210, y);
    }
    if (!document.endPage()) return false;
  } while (next < count);
  return !document.failed();
}
