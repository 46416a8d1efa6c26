// A benchmark that cannot measure what it should stops the whole run with
// a line on standard error: a table with a made-up row would be worse.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

[[noreturn]] inline void benchFailed(const std::string& what) {
  std::fprintf(stderr, "payrota_bench: %s\n", what.c_str());
  std::exit(1);
}
