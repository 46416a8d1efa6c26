// One row of the benchmark table: an operation on a store of some size, the
// medians of the project and of its limit (the least work that does the
// same), and the ratio the project must not exceed. Rows are plain values;
// bench/bench_table.h collects and prints them.
#pragma once

#include <string>

enum class Unit { kSeconds, kBytes };

struct BenchRow {
  std::string operation;
  int employees;
  Unit unit;
  double project;
  double limit;
  double goal;  // the largest acceptable project / limit
  // The samples each median was taken over (the fewer of the two); 0 when
  // the row does not say.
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
