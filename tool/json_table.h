// A table as JSON: an array with one object per row, its keys the column
// names in column order. Texts are strings, money, cents and hours numbers
// with the value amountText shows (two decimals), counts integers, absent
// cells and amounts that are not finite numbers null. Indented by two, ending in a line feed.
#pragma once

#include <string>

#include "tool/table.h"

std::string tableAsJson(const Table& table);
