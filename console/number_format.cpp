/*
 * Turns values below half the last printed decimal into zero: 0.04 at one decimal gives 0.0.
 */
#include "console/number_format.h"

#include <cmath>

double printable(double value, int decimals) {
  const double half = 0.5 * std::pow(10.0, -decimals);
  return std::fabs(value) < half ? 0.0 : value;
}
