// The paper a document is printed on, always landscape: its size in points
// (1/72 inch) and the margin every page keeps free on each side, wide
// enough for the unprintable edge of office printers on either size.
#pragma once

#include <string>

enum class Paper { kA4, kLetter };

struct PageSize {
  double width = 0;
  double height = 0;
};

// A4 landscape is 842 x 595 points, Letter landscape 792 x 612.
PageSize landscapeSize(Paper paper);

inline constexpr double kPageMargin = 36;  // half an inch

// "a4" or "letter" (as typed: lower case); false for anything else.
bool paperFromName(const std::string& name, Paper& paper);
