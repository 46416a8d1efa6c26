// How the record store scales with the size of the store: loading and
// saving the record files, adding records in sorted place, and painting a
// page of the list deep inside a long list.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "console/screen.h"
#include "console/scripted_backend.h"
#include "screens/browser.h"
#include "store/lists.h"
#include "store/record_files.h"
#include "tests/support/records.h"
#include "tests/support/scratch_directory.h"

namespace {

// Empties the store first, so repeated calls in a timing loop all start from nothing.
void fillStore(int records) {
  resetRecordStore();
  char department[20], name[60];
  for (int i = 0; i < records; ++i) {
    std::snprintf(department, sizeof department, "Dept %03d", i % 40);
    // Scatters the order of the names, so records don't arrive already sorted. 7919 is prime, so
    // each number comes up once unless records is a multiple of it: with 256 records, i = 1 gives
    // 239 and i = 2 gives 222.
    std::snprintf(name, sizeof name, "Employee %06d", (i * 7919) % records);
    addRecord(department, name);
  }
}

void BM_AddInSortedPlace(benchmark::State& state) {
  for (auto _ : state) fillStore(static_cast<int>(state.range(0)));
  state.SetComplexityN(state.range(0));
  resetRecordStore();
}
BENCHMARK(BM_AddInSortedPlace)->RangeMultiplier(4)->Range(256, 4096)->Complexity();

void BM_SaveAndLoad(benchmark::State& state) {
  const ScratchDirectory scratch(ScratchDirectory::kMakeCurrent, "payrota-bench");
  fillStore(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    saveRecords();
    resetRecordStore();
    loadEmployees();
  }
  state.SetBytesProcessed(state.iterations() * state.range(0) * 190 * 2);
  resetRecordStore();
}
BENCHMARK(BM_SaveAndLoad)->Arg(1000)->Arg(30000);

void BM_PaintLastPage(benchmark::State& state) {
  ScriptedBackend console;
  setConsoleBackend(&console);
  fillStore(static_cast<int>(state.range(0)));
  setTextWindow(kListWindow);
  for (auto _ : state) {
    rewindEmployees();
    // The first index of the last page of ten: 1000 employees give 999 / 10 * 10 = 990. The walk
    // of 990 links below is part of the time measured.
    pageStart = (employeeCount - 1) / 10 * 10;
    for (int i = 0; i < pageStart; ++i) currentEmployee = currentEmployee->next;
    listRow = 1;
    clearWindow();
    benchmark::DoNotOptimize(paintStatisticsPage());
    // Keeps the output of one pass from piling up over the iterations.
    console.clearOutput();
  }
  resetRecordStore();
  // console is a local, so the global pointer to it must go before it does.
  setConsoleBackend(nullptr);
}
BENCHMARK(BM_PaintLastPage)->Arg(1000)->Arg(30000);

}  // namespace

BENCHMARK_MAIN();
