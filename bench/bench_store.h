// The stores the benchmarks run on. Each is a scratch directory holding a
// store made by the sample-store tool (a booked week and planned shifts in
// 100 departments) and the password files set by the password utility, so
// the main program can be started on it. The programs are those of this
// build, found beside the benchmark.
#pragma once

#include <string>
#include <vector>

#include "tests/support/scratch_directory.h"

struct BenchStore {
  int employees;
  ScratchDirectory directory;  // removed with the store
};

// The first password of every bench store.
inline constexpr const char* kBenchPassword = "bench";

// The path of a program of this build (payrota, kz, sample_store).
std::string programPath(const char* name);

// In a child process: makes directory current and runs argv (the program
// looked up in PATH when its name has no slash); never returns.
[[noreturn]] void execInDirectory(const std::string& directory,
                                  const std::vector<std::string>& argv);

// Runs argv in directory with input on its standard input and its output
// discarded; true when it ends with status 0.
bool runProgram(const std::string& directory, const std::vector<std::string>& argv,
                const std::string& input);

// A scratch directory (under the system's temporary directory) with
// password files and nothing else; stops the run when it cannot be made.
BenchStore makeEmptyStore();
// A store of this many employees; stops the run when it cannot be made.
BenchStore makeBenchStore(int employees);

// Makes the store's directory current and loads its records into this
// process's lists (empty before), as the start screen does.
void loadBenchStore(const BenchStore& store);
