/*
 * Builds the cells of a table and gives the text of its amounts.
 */
#include "tool/table.h"

Cell textCell(std::string text) { return Cell{Cell::kText, std::move(text), 0}; }

Cell moneyCell(double amount) { return Cell{Cell::kMoney, {}, amount}; }

Cell hoursCell(double hours) { return Cell{Cell::kHours, {}, hours}; }

Cell centsCell(std::int64_t cents) {
  // The text comes from the integer and the double is an approximation, so amountText returns the
  // stored text for cents.
  return Cell{Cell::kCents, centsText(cents), static_cast<double>(cents) / 100};
}

Cell countCell(std::int64_t count) {
  return Cell{Cell::kCount, std::to_string(count), static_cast<double>(count)};
}

Cell absentCell() { return Cell{}; }

std::string amountText(const Cell& cell) {
  if (cell.kind == Cell::kCents) return cell.text;
  // Any kind but cents and money is shown as hours.
  return cell.kind == Cell::kMoney ? moneyText(cell.amount) : hoursText(cell.amount);
}
