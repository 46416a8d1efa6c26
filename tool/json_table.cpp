/*
 * Builds one object per row and writes the whole array at the end, with the kind of each cell
 * alone choosing its JSON type. ordered_json is needed throughout, as the library's plain json
 * type sorts its keys and would lose the column order.
 */
#include "tool/json_table.h"

#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

namespace {

// The amount rounded to the two decimals the CSV shows, so both forms
// carry the same figure.
nlohmann::ordered_json amountValue(const Cell& cell) {
  if (!std::isfinite(cell.amount)) return nullptr;
  const std::string text = amountText(cell);
  double rounded = 0;
  // Reads the printed text back instead of rounding again, so a half cent cannot go one way in the
  // CSV and the other way here.
  std::from_chars(text.data(), text.data() + text.size(), rounded);
  return rounded;
}

nlohmann::ordered_json countValue(const Cell& cell) {
  std::int64_t count = 0;
  // A text that does not begin with a number leaves count at 0.
  std::from_chars(cell.text.data(), cell.text.data() + cell.text.size(), count);
  return count;
}

nlohmann::ordered_json cellValue(const Cell& cell) {
  switch (cell.kind) {
    case Cell::kText:
      return cell.text;
    case Cell::kMoney:
    case Cell::kHours:
    case Cell::kCents:
      return amountValue(cell);
    case Cell::kCount:
      return countValue(cell);
    case Cell::kAbsent:
      break;
  }
  return nullptr;
}

}  // namespace

std::string tableAsJson(const Table& table) {
  nlohmann::ordered_json rows = nlohmann::ordered_json::array();
  for (const std::vector<Cell>& row : table.rows) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (std::size_t i = 0; i < row.size() && i < table.columns.size(); ++i)
      object[table.columns[i]] = cellValue(row[i]);
    rows.push_back(std::move(object));
  }
  return rows.dump(2) + "\n";
}
