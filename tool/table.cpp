#include "tool/table.h"

#include <charconv>
#include <cmath>

#include "text/number_format.h"

namespace {

std::string twoDecimals(double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  // A double carries at most 309 digits before the point.
  char text[400];
  const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 2);
  return std::string(text, result.ptr);
}

}  // namespace

Cell textCell(std::string text) { return Cell{Cell::kText, std::move(text), 0}; }

Cell moneyCell(double amount) { return Cell{Cell::kMoney, {}, amount}; }

Cell hoursCell(double hours) { return Cell{Cell::kHours, {}, hours}; }

Cell absentCell() { return Cell{}; }

std::string moneyText(double amount) { return twoDecimals(printableMoney(amount)); }

std::string hoursText(double hours) { return twoDecimals(printableHours(hours)); }

std::string amountText(const Cell& cell) {
  return cell.kind == Cell::kMoney ? moneyText(cell.amount) : hoursText(cell.amount);
}
