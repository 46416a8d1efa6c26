/*
 * Reads money text into whole cents and prints cents back, with integer arithmetic throughout. A
 * double is first printed by moneyText and then parsed like typed text, so both ways share one set
 * of rules.
 */
#include "tool/money_cents.h"

#include <cctype>

#include "tool/table.h"

namespace {

bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// value * 10 + digit, false on overflow.
bool appendDigit(std::int64_t& value, char digit) {
  const std::int64_t d = digit - '0';
  // Tested before multiplying: 922337203685477580 may still take the digit 7, which gives
  // INT64_MAX, but not 8.
  if (value > (INT64_MAX - d) / 10) return false;
  value = value * 10 + d;
  return true;
}

}  // namespace

bool parseCents(std::string_view text, std::int64_t& cents) {
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  if (whole.empty()) return false;
  if (point != std::string_view::npos && (fraction.empty() || fraction.size() > 2)) return false;
  std::int64_t value = 0;
  for (const char c : whole)
    if (!isDigit(c) || !appendDigit(value, c)) return false;
  // Missing decimals count as zeros: "12.5" appends 5 and 0 to 12 and gives 1250.
  for (std::size_t i = 0; i < 2; ++i) {
    const char c = i < fraction.size() ? fraction[i] : '0';
    if (!isDigit(c) || !appendDigit(value, c)) return false;
  }
  cents = negative ? -value : value;
  return true;
}

bool centsOfMoney(double amount, std::int64_t& cents) {
  return parseCents(moneyText(amount), cents);
}

std::string groupedCentsText(std::int64_t cents) {
  // The magnitude as unsigned, so that the most negative value has one.
  const std::uint64_t magnitude =
      cents < 0 ? std::uint64_t(0) - static_cast<std::uint64_t>(cents) : std::uint64_t(cents);
  const std::string digits = std::to_string(magnitude / 100);
  std::string text = cents < 0 ? "-" : "";
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes where a multiple of three digits remains: in 4321 before the 3.
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  const unsigned rest = static_cast<unsigned>(magnitude % 100);
  text += '.';
  text += static_cast<char>('0' + rest / 10);
  text += static_cast<char>('0' + rest % 10);
  return text;
}

// On overflow the builtin still stores the wrapped sum, so total is of no use after false.
bool addCents(std::int64_t& total, std::int64_t amount) {
  return !__builtin_add_overflow(total, amount, &total);
}
