/*
 * Rows and notes gather in two process-wide vectors as the measurements go on, each echoed to
 * standard error at once; printBenchTable then reads both and writes to standard output.
 */
#include "bench/bench_table.h"

#include <cstdio>

#include "bench/bench_failure.h"
#include "bench/goal_summary.h"
#include "bench/limit_legend.h"

std::vector<BenchRow> benchRows;

namespace {

std::vector<std::string> notes;

void printRow(std::FILE* out, const BenchRow& row) {
  std::fprintf(out, "%s\n", benchRowLine(row).c_str());
}

void printLines(const std::vector<std::string>& lines) {
  // An empty section prints nothing, not even its separating blank line.
  if (lines.empty()) return;
  std::printf("\n");
  for (const std::string& line : lines) std::printf("%s\n", line.c_str());
}

}  // namespace

void addBenchRow(const BenchRow& row) {
  const std::string problem = benchRowProblem(row);
  if (!problem.empty()) benchFailed(problem);
  // Testing before the push_back puts the heading out once, ahead of the first row.
  if (benchRows.empty()) std::fprintf(stderr, "%s\n", benchHeadingLine().c_str());
  benchRows.push_back(row);
  printRow(stderr, row);
}

void addBenchNote(const std::string& note) {
  notes.push_back(note);
  std::fprintf(stderr, "%s\n", note.c_str());
}

void printBenchTable() {
  std::printf("\n");
  std::printf("%s\n", benchHeadingLine().c_str());
  for (const BenchRow& row : benchRows) printRow(stdout, row);
  printLines(goalSummary(benchRows));
  printLines(limitLegend(benchRows, kTableWidth));
  printLines(notes);
}
