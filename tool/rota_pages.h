// The printed rota: the week overview first, then one landscape page per
// department, continued on further pages when its employees do not fit.
// Pagination comes first (every page's rows are known before one is
// drawn, so each footer says "Page K of N"); then the pages are drawn one
// at a time, each leaving memory as the next begins.
//
// A page holds the store's name, the department and the week's dates, a
// row per employee (name, F/P, planned hours, the over-40 mark) with each
// day's shift as text and as a bar on the day's time scale (a shift past
// 24:00 runs into the next day's cell, Saturday's to the edge with an
// arrow), and on the department's last page the day sums against the plan
// and the planned wage cost. Everything lies inside kPageMargin.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "drawing/document.h"
#include "drawing/week_overview.h"
#include "tool/calendar_date.h"
#include "tool/rota_week.h"

struct RotaHeading {
  std::string storeName;  // UTF-8
  CalendarDate sunday;
};

// One page of a department: rows [firstRow, firstRow + rows).
struct RotaPage {
  std::size_t department = 0;
  std::size_t firstRow = 0;
  std::size_t rows = 0;
  bool continued = false;  // not the department's first page
  bool last = false;       // its last page, which holds the sums
};

// The rows a page of the size holds: without the sums, and with them.
struct RotaCapacity {
  std::size_t rows = 0;
  std::size_t rowsWithSums = 0;
};
RotaCapacity rotaCapacity(PageSize size);

std::vector<RotaPage> paginateRota(const RotaWeek& week, PageSize size);

// The overview's figures of the week's departments.
WeekOverview rotaOverview(const RotaWeek& week, const RotaHeading& heading);

// Draws the overview and every page; false when the document failed.
// counted, when given, learns the number of pages once the overview is
// drawn and before the first department page; false from it stops.
bool drawRota(Document& document, const RotaWeek& week, const RotaHeading& heading,
              const std::function<bool(int pages)>& counted = {});
