// The value of `ledger record --sales`: the week's sales by department,
// typed by hand as DEPARTMENT=AMOUNT,DEPARTMENT=AMOUNT,... An amount runs
// from the last '=' before the comma that follows the item's first '=' up
// to that comma, and its department up to that '=' (so a department may
// hold blanks, commas, and '=' with no comma after it): money with up to
// two decimals, an optional minus ("1250", "980.5", "-12.25"). No
// department may be named twice (names equal by compareNoCase count as
// one).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct NamedSales {
  std::string department;  // UTF-8, as typed
  std::int64_t cents = 0;
};

// A typed text as it may stand in a message: quoted, control characters
// as '?', so the message stays one line.
std::string shownSalesText(const std::string& text);

// False with why (one phrase naming the fault, for a usage line) when text
// is not such a list.
bool parseSalesOption(const std::string& text, std::vector<NamedSales>& sales, std::string& why);
