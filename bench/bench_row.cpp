#include "bench/bench_row.h"

#include <cstdio>

double benchRatio(const BenchRow& row) { return row.limit > 0 ? row.project / row.limit : 0; }

bool benchGoalMet(const BenchRow& row) { return row.limit > 0 && benchRatio(row) <= row.goal; }

std::string timesText(double value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*fx", decimals, value);
  return text;
}

std::string ratioText(const BenchRow& row) {
  const std::string two = timesText(benchRatio(row), 2);
  const bool looksMet = two == timesText(row.goal, 2);
  return looksMet && !benchGoalMet(row) ? timesText(benchRatio(row), 3) : two;
}
