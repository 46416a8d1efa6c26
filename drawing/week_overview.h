// The manager's first page(s) of a week's rota: per department, the hours
// of each day as a bar chart, planned (a light bar in an outline) against
// scheduled (a solid bar), with an hour axis, a legend, the figures as a
// table under the bars, and the department's planned wage cost as text and
// as a bar against the week's largest. The departments are small multiples of one size, six to a
// page at most, in the order given, continued on as many pages as they need; every page is headed
// by the store's name, "Week overview" and the week. A department without a plan shows only its
// scheduled bars and says "no plan". Everything stays inside kPageMargin; names too long for their
// place are cut with an ellipsis. Every text is real text in a PDF.
#pragma once

#include <string>
#include <vector>

#include "drawing/document.h"
#include "drawing/text_painter.h"

struct DepartmentDayHours {
  std::string name;          // UTF-8
  bool planKnown = false;    // the department has a department record
  double planned[7] = {};    // its dayHours, Sunday first (when known)
  double scheduled[7] = {};  // the sums of its employees' shift lengths
  double wageCost = 0;       // the record's payroll (planned wage cost)
};

struct WeekOverview {
  std::string storeName;                        // UTF-8
  std::string weekText;                         // "Sunday 20 Dec – Saturday 26 Dec 2026"
  std::vector<DepartmentDayHours> departments;  // in rota order
};

// Draws the overview's pages on document (the first named "Week overview"
// in a PDF's outline). Gives false when the document failed.
bool drawWeekOverview(Document& document, TextPainter& painter, const WeekOverview& overview);
