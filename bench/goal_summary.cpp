/*
 * Turns benchmark rows into closing lines: misses keep the rows' order and the count comes last,
 * so an empty table still gives "0 of 0 goals met".
 */
#include "bench/goal_summary.h"

std::vector<std::string> goalSummary(const std::vector<BenchRow>& rows) {
  std::vector<std::string> lines;
  std::size_t met = 0;
  for (const BenchRow& row : rows) {
    if (benchGoalMet(row)) {
      ++met;
      continue;
    }
    // A limit of zero cannot divide anything.
    const std::string ratio = row.limit > 0 ? ratioText(row) : "no limit measured";
    lines.push_back("MISSED " + row.operation + ", " + std::to_string(row.employees) +
                    " employees: " + ratio + ", goal <= " + timesText(row.goal, 2));
  }
  lines.push_back(std::to_string(met) + " of " + std::to_string(rows.size()) + " goals met");
  return lines;
}
