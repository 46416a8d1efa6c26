/*
 * Zeroes the residue by the money or hours rule first, then formats, with NaN and infinities
 * turned into words before formatTwoDecimals could see them.
 */
#include "text/amount_text.h"

#include <cmath>

#include "text/number_format.h"
#include "text/two_decimals.h"

namespace {

std::string twoDecimals(double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  char text[kTwoDecimalsRoom];
  return std::string(text, formatTwoDecimals(value, text));
}

}  // namespace

std::string moneyText(double amount) { return twoDecimals(printableMoney(amount)); }

std::string hoursText(double hours) { return twoDecimals(printableHours(hours)); }
