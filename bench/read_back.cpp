/*
 * Reads a process's memory peak from /proc and whole files as raw bytes.
 */
#include "bench/read_back.h"

#include <fstream>
#include <sstream>

#include "bench/bench_failure.h"

double peakResidentBytes(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  // The kernel counts in kB: "VmHWM: 2048 kB" gives 2097152, as stod stops at the unit.
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) * 1024;
  benchFailed("no VmHWM for process " + std::to_string(pid));
}

std::string fileText(const char* name) {
  std::ifstream in(name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}
