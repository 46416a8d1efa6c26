// The week overview that opens the rota: per department the hours planned
// and scheduled on each day and the planned wage cost, drawn on as many
// pages as the departments need. Names and figures are drawn as text.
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

// Draws the overview: a bar chart of each department's hours per day,
// planned against scheduled, and the planned wage cost per department,
// on one page or, with many departments, on as many as it needs (each
// readable: names and figures as text that pdftotext finds). Gives
// false when the document failed.
bool drawWeekOverview(Document& document, TextPainter& painter, const WeekOverview& overview);
