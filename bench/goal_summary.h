// The lines printed after the benchmark table: one per row that missed its
// goal (the row, its ratio, its goal), then how many goals were met.
#pragma once

#include <string>
#include <vector>

#include "bench/bench_row.h"

std::vector<std::string> goalSummary(const std::vector<BenchRow>& rows);
