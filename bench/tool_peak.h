// The peak resident memory of one run of the built payrota-tool on a bench
// store: the VmHWM of the tool's own process, read through ptrace when it
// stops at its exit, before its memory is released (wait4's figure would
// include the benchmark's image, which the child had before its exec).
// Its output goes to /dev/null; a run that fails stops the benchmark.
#pragma once

#include <string>
#include <vector>

#include "bench/bench_store.h"

// arguments follow the program's name: the tool's options and command.
double peakOfToolRun(const BenchStore& store, const std::vector<std::string>& arguments);
