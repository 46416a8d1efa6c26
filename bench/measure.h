// Timing for the benchmark table: a monotonic clock and the alternation of
// an operation with its limit, so that both see the same machine (the same
// load, the same caches, the same frequency) round after round.
#pragma once

#include <functional>
#include <vector>

// Seconds on the monotonic clock.
double nowSeconds();

// The median of the values; 0 for none.
double median(std::vector<double> values);

// The fewest samples a row of the table is the median of.
inline constexpr int kLeastRuns = 5;

struct PairedMedians {
  double project = 0;
  double limit = 0;
  int runs = 0;  // the samples each median was taken over
};

// Runs rounds rounds (at least kLeastRuns) of one project sample and one
// limit sample, the project first in even rounds and the limit first in
// odd ones. Each sample function does its own setup and returns the
// measure of its one sample (seconds, bytes, ...). Gives the two medians.
PairedMedians alternate(int rounds, const std::function<double()>& project,
                        const std::function<double()>& limit);
