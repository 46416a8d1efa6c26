#include "bench/bench_table.h"

#include <cstdio>

std::vector<BenchRow> benchRows;

namespace {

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

double ratioOf(const BenchRow& row) { return row.limit > 0 ? row.project / row.limit : 0; }

bool met(const BenchRow& row) { return row.limit > 0 && ratioOf(row) <= row.goal; }

void printRow(std::FILE* out, const BenchRow& row) {
  char goal[16];
  std::snprintf(goal, sizeof goal, "<= %.2fx", row.goal);
  std::fprintf(out, "%-34s %7d %12s %12s %7.2fx %9s  %s\n", row.operation.c_str(), row.employees,
               quantity(row.unit, row.project).c_str(), quantity(row.unit, row.limit).c_str(),
               ratioOf(row), goal, met(row) ? "met" : "MISSED");
}

void printHeading(std::FILE* out) {
  std::fprintf(out, "%-34s %7s %12s %12s %8s %9s  %s\n", "operation", "size", "project", "limit",
               "ratio", "goal", "");
}

}  // namespace

void addBenchRow(const BenchRow& row) {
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
  int goalsMet = 0;
  for (const BenchRow& row : benchRows) {
    printRow(stdout, row);
    if (met(row)) ++goalsMet;
  }
  std::printf("\n%d of %zu goals met.\n", goalsMet, benchRows.size());
  if (!notes.empty()) std::printf("\n");
  for (const std::string& note : notes) std::printf("%s\n", note.c_str());
}
