#include "bench/bench_table.h"

#include <cstdio>

#include "bench/bench_failure.h"
#include "bench/goal_summary.h"
#include "bench/limit_legend.h"
#include "bench/measure.h"

std::vector<BenchRow> benchRows;

namespace {

// The table is 93 columns wide; the legend wraps at the same width.
constexpr std::size_t kTableWidth = 93;

std::vector<std::string> notes;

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

void printRow(std::FILE* out, const BenchRow& row) {
  const std::string goal = "<= " + timesText(row.goal, 2);
  const std::string runs = row.runs > 0 ? std::to_string(row.runs) : "-";
  std::fprintf(out, "%-34s %6d %10s %10s %7s %8s %4s  %s\n", row.operation.c_str(), row.employees,
               quantity(row.unit, row.project).c_str(), quantity(row.unit, row.limit).c_str(),
               ratioText(row).c_str(), goal.c_str(), runs.c_str(),
               benchGoalMet(row) ? "met" : "MISSED");
}

void printHeading(std::FILE* out) {
  std::fprintf(out, "%-34s %6s %10s %10s %7s %8s %4s\n", "operation", "size", "project", "limit",
               "ratio", "goal", "runs");
}

void printLines(const std::vector<std::string>& lines) {
  if (lines.empty()) return;
  std::printf("\n");
  for (const std::string& line : lines) std::printf("%s\n", line.c_str());
}

}  // namespace

void addBenchRow(const BenchRow& row) {
  if (row.runs > 0 && row.runs < kLeastRuns)
    benchFailed(row.operation + " of " + std::to_string(row.employees) + " is the median of " +
                std::to_string(row.runs) + " samples, fewer than " + std::to_string(kLeastRuns));
  if (benchRows.empty()) printHeading(stderr);
  benchRows.push_back(row);
  printRow(stderr, row);
}

void addBenchNote(const std::string& note) {
  notes.push_back(note);
  std::fprintf(stderr, "%s\n", note.c_str());
}

void printBenchTable() {
  std::printf("\n");
  printHeading(stdout);
  for (const BenchRow& row : benchRows) printRow(stdout, row);
  printLines(goalSummary(benchRows));
  printLines(limitLegend(benchRows, kTableWidth));
  printLines(notes);
}
