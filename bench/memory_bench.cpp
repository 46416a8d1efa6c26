// The main program's peak resident memory over a run that loads the store
// and saves it (log in, leave the start screen, Save Records without Exit),
// against 190 bytes per employee above the peak of the same run on an empty
// store; once in the main menu before the save and once after it. The peak
// is the program's VmHWM: the high water mark of its own image only, where
// wait4's figure would include the memory of the benchmark it was forked
// from.
#include <string>
#include <vector>

#include "bench/bench_failure.h"
#include "bench/bench_groups.h"
#include "bench/bench_table.h"
#include "bench/measure.h"
#include "bench/pty_session.h"
#include "bench/read_back.h"

namespace {

struct Peaks {
  double loaded;
  double saved;
};

Peaks peaksOfSavingRun(const BenchStore& store) {
  PtySession payrota(store.directory.path(), {programPath("payrota")});
  if (!payrota.readUntil("Enter Password.", 10)) benchFailed("payrota showed no password prompt");
  payrota.type(std::string(kBenchPassword) + "\r");
  if (!payrota.readUntil("press any key to continue...", 30)) benchFailed("payrota did not load");
  payrota.type(" ");
  if (!payrota.readUntil("Main Menu", 10)) benchFailed("payrota showed no main menu");
  const double loaded = peakResidentBytes(payrota.pid());
  payrota.type("4");
  if (!payrota.readUntil("have been saved", 30)) benchFailed("payrota did not save");
  return {loaded, peakResidentBytes(payrota.pid())};
}

}  // namespace

void benchPeakMemory(const BenchStore& store, const BenchStore& empty) {
  std::vector<double> loaded, saved, emptyLoaded, emptySaved;
  for (int round = 0; round < kLeastRuns; ++round) {
    const Peaks full = peaksOfSavingRun(store);
    const Peaks none = peaksOfSavingRun(empty);
    loaded.push_back(full.loaded);
    saved.push_back(full.saved);
    emptyLoaded.push_back(none.loaded);
    emptySaved.push_back(none.saved);
  }
  const double records = 190.0 * store.employees;
  // Before the save, for comparison: what the save adds to the peak.
  const char* limitDoes =
      "the peak of the same run on a store without records, plus 190 bytes "
      "per employee";
  addBenchRow({"peak memory after loading", store.employees, Unit::kBytes, median(loaded),
               median(emptyLoaded) + records, 1.25, kLeastRuns, limitDoes});
  addBenchRow({"peak memory after a save", store.employees, Unit::kBytes, median(saved),
               median(emptySaved) + records, 1.25, kLeastRuns, limitDoes});
}
