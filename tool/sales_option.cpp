/*
 * Splits the typed list into departments and amounts from left to right and stops at the first
 * fault with its reason. Items gather in a local list that replaces the caller's only after the
 * whole text has passed, so a failed parse leaves sales as it was.
 */
#include "tool/sales_option.h"

#include "tool/money_cents.h"
#include "tool/record_text.h"

std::string shownSalesText(const std::string& text) {
  std::string result;
  // Compared as unsigned, since a signed char makes UTF-8 bytes negative and would turn them into
  // '?'.
  for (const char c : text) result += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c;
  return "\"" + result + "\"";
}

bool parseSalesOption(const std::string& text, std::vector<NamedSales>& sales, std::string& why) {
  std::vector<NamedSales> parsed;
  std::size_t at = 0;
  if (text.empty()) {
    why = "--sales needs DEPARTMENT=AMOUNT,...";
    return false;
  }
  while (at <= text.size()) {
    const std::size_t equals = text.find('=', at);
    if (equals == std::string::npos) {
      why = "--sales: " + shownSalesText(text.substr(at)) + " has no =AMOUNT";
      return false;
    }
    // The search starts at the '=', so earlier commas stay in the name: "Fruit, Veg=12,Deli=5" has
    // its '=' at 10 and ends the item at 13.
    const std::size_t comma = std::min(text.find(',', equals), text.size());
    // An amount holds no '=': the department runs up to the last one.
    const std::size_t last = text.rfind('=', comma - 1);
    const std::string department = text.substr(at, last - at);
    const std::string amount = text.substr(last + 1, comma - last - 1);
    NamedSales entry{department, 0};
    if (department.empty()) {
      why = "--sales: an amount " + shownSalesText(amount) + " without its department";
      return false;
    }
    if (!parseCents(amount, entry.cents)) {
      why = "--sales: " + shownSalesText(amount) + " for " + shownSalesText(department) +
            " is not an amount of money (digits with up to 2 decimals)";
      return false;
    }
    for (const NamedSales& earlier : parsed)
      if (sameNoCase(earlier.department, department)) {
        why = "--sales names the department " + shownSalesText(department) + " twice";
        return false;
      }
    parsed.push_back(entry);
    if (comma == text.size()) break;
    at = comma + 1;
    // Without this test the empty rest would be reported as an item lacking its amount.
    if (at == text.size()) {
      why = "--sales ends with a comma";
      return false;
    }
  }
  sales = std::move(parsed);
  return true;
}
