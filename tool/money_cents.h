// Amounts of money as whole cents: read from the two-decimal text the
// exports and weekly.rpt print (so a ledger's cents are the printed
// amounts), or typed on the command line; and printed back.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// An optional minus, one or more digits and optionally a point with one or
// two digits ("12", "-0.5", "4321.00"). False for anything else, and for an
// amount beyond the range of 64-bit cents.
bool parseCents(std::string_view text, std::int64_t& cents);

// The cents of an amount as moneyText prints it; false when that is not a
// finite amount within the range of 64-bit cents.
bool centsOfMoney(double amount, std::int64_t& cents);

// "4,321.00", "-0.50": two decimals, the thousands grouped by commas.
std::string groupedCentsText(std::int64_t cents);

// a + b, false when the sum leaves the range of 64-bit cents.
bool addCents(std::int64_t& total, std::int64_t amount);
