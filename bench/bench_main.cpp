// `make bench`: measures the project against its limits on stores of 1,000,
// 10,000 and 32,767 employees in 100 departments, with a booked week and
// planned shifts, and prints one table (bench/bench_table.h).
//
//   payrota_bench [size ...]    only the stores of these sizes
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "bench/bench_failure.h"
#include "bench/bench_groups.h"
#include "bench/bench_table.h"
#include "bench/measure.h"
#include "console/scripted_backend.h"

namespace {

int measure(const std::vector<int>& sizes) {
  const double start = nowSeconds();
  const std::filesystem::path before = std::filesystem::current_path();
  const BenchStore empty = makeEmptyStore();
  for (int employees : sizes) {
    if (employees < 20) {
      std::fprintf(stderr, "payrota_bench: a store needs at least 20 employees\n");
      return 2;
    }
    const BenchStore store = makeBenchStore(employees);
    benchLoadAndSave(store);
    benchReports(store);
    benchAdding(store);
    benchBrowserKeys(store);
    benchStartUp(store);
    benchPeakMemory(store, empty);
    benchKeyBytes(store);
    benchPtyKeys(store);
    benchExport(store);
    benchCalendar(store);
    benchRota(store);
    benchLedgerRecord(store);
    benchLedgerReport(store);
    std::filesystem::current_path(before);
  }
  printBenchTable();
  std::printf("Measured in %.0f s.\n", nowSeconds() - start);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> sizes = {1000, 10000, 32767};
  if (argc > 1) {
    sizes.clear();
    for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
  }
  // The screens measured in this process run on the scripted backend.
  try {
    return measure(sizes);
  } catch (const ScriptExhausted&) {
    benchFailed("a screen waited for more keys than the benchmark gave it");
  } catch (const ProgramEnded& ended) {
    benchFailed("the program ended with status " + std::to_string(ended.status) +
                " inside a benchmark");
  }
}
