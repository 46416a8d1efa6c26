// The texts a document draws, kept in order while a log is set, so that a
// benchmark can draw the same texts at the same places and nothing else.
// The programs never set one; with none set, drawing keeps nothing.
#pragma once

#include <string>
#include <vector>

#include "drawing/text_painter.h"

struct DrawnText {
  bool pageStart = false;  // a new page begins here; the other fields are unset
  std::string text;
  TextStyle style;
  double x = 0, y = 0, width = 0;
  TextAlign align = TextAlign::kLeft;
};

// From now on every page begun and every text drawn is appended to log
// (null: none is kept).
void setDrawnTextLog(std::vector<DrawnText>* log);
std::vector<DrawnText>* drawnTextLog();
