// A table as CSV (RFC 4180): a header row of the column names, then one
// line per row, every line ending in CR LF. A field is quoted when it holds
// a comma, a double quote, a CR or LF, or starts or ends with a blank; a
// quote inside is doubled. Money and hours are written as amountText gives
// them, counts as their digits, absent cells as empty fields.
#pragma once

#include <string>
#include <string_view>

#include "tool/table.h"

// What --bom writes before the CSV, for spreadsheets that take a file
// without it for another code page.
inline constexpr const char* kUtf8ByteOrderMark = "\xEF\xBB\xBF";

std::string csvField(std::string_view text);
std::string tableAsCsv(const Table& table);
