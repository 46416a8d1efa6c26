/*
 * Turns a table into one CSV string: each cell becomes plain text by its kind, and header and rows
 * then pass through the same line writer, so quoting is decided in one place.
 */
#include "tool/csv.h"

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

bool needsQuotes(std::string_view text) {
  if (text.find_first_of(",\"\r\n") != std::string_view::npos) return true;
  // The empty test must come first, as front and back need at least one character.
  return !text.empty() && (isBlank(text.front()) || isBlank(text.back()));
}

std::string cellText(const Cell& cell) {
  switch (cell.kind) {
    case Cell::kText:
    case Cell::kCount:
      return cell.text;
    case Cell::kMoney:
    case Cell::kHours:
    case Cell::kCents:
      return amountText(cell);
    // Falls to the empty return, so an absent cell still keeps its column.
    case Cell::kAbsent:
      break;
  }
  return {};
}

void appendLine(std::string& csv, const std::vector<std::string>& fields) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) csv += ',';
    csv += csvField(fields[i]);
  }
  csv += "\r\n";
}

}  // namespace

std::string csvField(std::string_view text) {
  if (!needsQuotes(text)) return std::string(text);
  std::string quoted = "\"";
  for (const char c : text) {
    // The extra quote goes before the original: 5" nail becomes "5"" nail".
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

std::string tableAsCsv(const Table& table) {
  std::string csv;
  appendLine(csv, table.columns);
  std::vector<std::string> fields;
  for (const std::vector<Cell>& row : table.rows) {
    fields.clear();
    for (const Cell& cell : row) fields.push_back(cellText(cell));
    appendLine(csv, fields);
  }
  return csv;
}
