// The main program's start on a pseudo-terminal until its password prompt
// has reached the terminal, against starting `true` the same way and
// waiting for its end. Both are started by posix_spawn (bench/pty_spawn.h),
// so the size of the benchmark process, which a fork would copy, counts on
// neither side.
#include "bench/bench_failure.h"
#include "bench/bench_groups.h"
#include "bench/bench_table.h"
#include "bench/measure.h"
#include "bench/pty_spawn.h"

namespace {

double startToPrompt(const BenchStore& store) {
  const double start = nowSeconds();
  SpawnedOnPty payrota(store.directory.path(), {programPath("payrota")});
  if (!payrota.readUntil("Enter Password.", 10)) benchFailed("payrota showed no password prompt");
  return nowSeconds() - start;
}

double startTrue(const BenchStore& store) {
  const double start = nowSeconds();
  SpawnedOnPty program(store.directory.path(), {"true"});
  if (program.waitForEnd(10) != 0) benchFailed("true did not end with status 0");
  return nowSeconds() - start;
}

}  // namespace

void benchStartUp(const BenchStore& store) {
  const PairedMedians m = alternate(
      21, [&] { return startToPrompt(store); }, [&] { return startTrue(store); });
  addBenchRow({"start-up to the password prompt", store.employees, Unit::kSeconds, m.project,
               m.limit, 3, m.runs,
               "`true` started the same way on a pseudo-terminal, until it has ended and its "
               "output is closed"});
}
