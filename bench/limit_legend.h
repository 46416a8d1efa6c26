// The legend below the benchmark table: what the limit of each operation
// does. Operations that share a limit (the same description) share one
// entry, in the order of their first rows; an operation whose rows give no
// description is listed as such. Entries are wrapped at spaces to width
// columns, continuation lines indented.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "bench/bench_row.h"

std::vector<std::string> limitLegend(const std::vector<BenchRow>& rows, std::size_t width);
