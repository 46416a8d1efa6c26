// One row of the benchmark table: an operation on a store of some size, the
// medians of the project and of its limit (the least work that does the
// same), and the ratio the project must not exceed. Rows are plain values;
// bench/bench_table.h collects them and prints each as benchRowLine gives
// it, refusing a row benchRowProblem finds fault with.
#pragma once

#include <cstddef>
#include <string>

enum class Unit { kSeconds, kBytes };

struct BenchRow {
  std::string operation;
  int employees;
  Unit unit;
  double project;
  double limit;
  double goal;  // the largest acceptable project / limit
  // The samples each median was taken over (the fewer of the two).
  int runs = 0;
  // What the limit does, in a few words, for the legend below the table.
  std::string limitDoes = {};
};

// project / limit; 0 when no limit was measured.
double benchRatio(const BenchRow& row);

// The ratio is within the goal; never for a row without a limit.
bool benchGoalMet(const BenchRow& row);

// value as a factor with this many decimals: "1.07x".
std::string timesText(double value, int decimals);

// The ratio as the table prints it ("1.07x"): with two decimals, or three
// when two would print a missed goal as the goal itself.
std::string ratioText(const BenchRow& row);

// The table's columns: the operation's column holds the longest name of the
// rows; a line of the table is then kTableWidth columns wide, and the legend
// wraps at the same width.
inline constexpr int kOperationWidth = 37;
inline constexpr std::size_t kTableWidth = 96;

// The heading above the rows and one row as its line of the table.
std::string benchHeadingLine();
std::string benchRowLine(const BenchRow& row);

// Why the row may not stand in the table (its medians taken over fewer than
// kLeastRuns samples, no word of what its limit does, an operation wider
// than its column); empty when it may.
std::string benchRowProblem(const BenchRow& row);
