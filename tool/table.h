// The rows of an export: named columns and cells that hold a text, an
// amount of money, a number of hours (both shown with two decimals), an
// amount of whole cents (shown exactly), a count or nothing. The CSV and JSON writers turn one
// table into either form, so both carry the same fields and the same rounded figures.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "text/amount_text.h"
#include "text/cents_text.h"

struct Cell {
  enum Kind { kText, kMoney, kHours, kCents, kCount, kAbsent };
  Kind kind = kAbsent;
  std::string text;
  double amount = 0;
};

Cell textCell(std::string text);
Cell moneyCell(double amount);
Cell hoursCell(double hours);
// Money kept as whole cents (the ledger's): its text is exact, never
// passing through a binary fraction.
Cell centsCell(std::int64_t cents);
// A whole number (employees, weeks).
Cell countCell(std::int64_t count);
// A cell that does not apply to its row (the base rate of a totals row).
Cell absentCell();

struct Table {
  std::vector<std::string> columns;
  std::vector<std::vector<Cell>> rows;
};

// Money and hours as text: moneyText and hoursText (text/amount_text.h).
// Whole cents: centsText (text/cents_text.h).

// The text of a money, hours or cents cell.
std::string amountText(const Cell& cell);
