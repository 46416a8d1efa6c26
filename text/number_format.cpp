/*
 * Compares magnitudes strictly, so a value exactly at its limit is kept, and NaN, which compares
 * false, passes through.
 */
#include "text/number_format.h"

#include <cmath>

namespace {

constexpr double kHoursResidue = 0.001;
constexpr double kMoneyResidue = 0.005;

double zeroBelow(double value, double residue) { return std::fabs(value) < residue ? 0.0 : value; }

}  // namespace

double printableHours(double value) { return zeroBelow(value, kHoursResidue); }

double printableMoney(double value) { return zeroBelow(value, kMoneyResidue); }
