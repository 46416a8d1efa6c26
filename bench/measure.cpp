/*
 * Turns clock readings and paired samples into medians: alternate runs the two sample functions in
 * swapping order and hands each list to median.
 */
#include "bench/measure.h"

#include <algorithm>
#include <ctime>

double nowSeconds() {
  struct timespec now {};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  // An even count averages the middle two: 1, 2, 4, 9 gives 3.
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

PairedMedians alternate(int rounds, const std::function<double()>& project,
                        const std::function<double()>& limit) {
  std::vector<double> projectSamples, limitSamples;
  // The raised count is also what the result reports as runs: 3 becomes 5.
  if (rounds < kLeastRuns) rounds = kLeastRuns;
  for (int round = 0; round < rounds; ++round) {
    if (round % 2 == 0) {
      projectSamples.push_back(project());
      limitSamples.push_back(limit());
    } else {
      limitSamples.push_back(limit());
      projectSamples.push_back(project());
    }
  }
  return {median(projectSamples), median(limitSamples), rounds};
}
