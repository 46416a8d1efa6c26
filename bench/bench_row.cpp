/*
 * Turns one row's measurements into text and a verdict. Both rest on the same ratio: the goal test
 * compares it unrounded while the printed line rounds it, and ratioText keeps the two from
 * contradicting each other. benchRowProblem separately decides whether a row is fit to print.
 */
#include "bench/bench_row.h"

#include <cstdio>

#include "bench/measure.h"

namespace {

// Picks the scale by size, so 0.0025 seconds reads "2.50 ms" and 1500000 bytes read "1.50 MB".
std::string quantity(Unit unit, double value) {
  char text[32];
  if (unit == Unit::kBytes) {
    if (value >= 1e6)
      std::snprintf(text, sizeof text, "%.2f MB", value / 1e6);
    else
      std::snprintf(text, sizeof text, "%.0f B", value);
  } else if (value >= 1) {
    std::snprintf(text, sizeof text, "%.2f s", value);
  } else if (value >= 1e-3) {
    std::snprintf(text, sizeof text, "%.2f ms", value * 1e3);
  } else {
    std::snprintf(text, sizeof text, "%.2f us", value * 1e6);
  }
  return text;
}

}  // namespace

double benchRatio(const BenchRow& row) { return row.limit > 0 ? row.project / row.limit : 0; }

// The limit is tested again because benchRatio's 0 for an unmeasured limit would otherwise count
// as within the goal.
bool benchGoalMet(const BenchRow& row) { return row.limit > 0 && benchRatio(row) <= row.goal; }

std::string timesText(double value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*fx", decimals, value);
  return text;
}

std::string ratioText(const BenchRow& row) {
  const std::string two = timesText(benchRatio(row), 2);
  // With a goal of 2, a ratio of 2.004 is missed yet gives "2.00x" at two decimals, so "2.004x" is
  // returned.
  const bool looksMet = two == timesText(row.goal, 2);
  return looksMet && !benchGoalMet(row) ? timesText(benchRatio(row), 3) : two;
}

std::string benchHeadingLine() {
  char line[160];
  std::snprintf(line, sizeof line, "%-*s %6s %10s %10s %7s %8s %4s", kOperationWidth, "operation",
                "size", "project", "limit", "ratio", "goal", "runs");
  return line;
}

std::string benchRowLine(const BenchRow& row) {
  const std::string goal = "<= " + timesText(row.goal, 2);
  char line[256];
  std::snprintf(line, sizeof line, "%-*s %6d %10s %10s %7s %8s %4d  %s", kOperationWidth,
                row.operation.c_str(), row.employees, quantity(row.unit, row.project).c_str(),
                quantity(row.unit, row.limit).c_str(), ratioText(row).c_str(), goal.c_str(),
                row.runs, benchGoalMet(row) ? "met" : "MISSED");
  return line;
}

std::string benchRowProblem(const BenchRow& row) {
  const std::string which = row.operation + " of " + std::to_string(row.employees);
  if (row.runs < kLeastRuns)
    return which + " is the median of " + std::to_string(row.runs) + " samples, fewer than " +
           std::to_string(kLeastRuns);
  if (row.limitDoes.empty()) return which + " does not say what its limit does";
  // The row's format pads a short name but never cuts a long one, which would push the later
  // columns right.
  if (row.operation.size() > static_cast<std::size_t>(kOperationWidth))
    return which + " is a longer name than the table's operation column holds";
  return "";
}
