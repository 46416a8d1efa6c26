/*
 * Forks a child that asks to be traced and becomes the tool, then resumes it from stop to stop
 * until it ends, reading its peak on the way.
 */
#include "bench/tool_peak.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include "bench/bench_failure.h"
#include "bench/read_back.h"

double peakOfToolRun(const BenchStore& store, const std::vector<std::string>& arguments) {
  std::vector<std::string> argv{programPath("payrota-tool")};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  const pid_t child = fork();
  if (child < 0) benchFailed("cannot start payrota-tool");
  if (child == 0) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    // Must come before the exec, which then raises the stop the parent waits for first.
    ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
    execInDirectory(store.directory.path(), argv);
  }
  int status = 0;
  // The first stop is the exec's.
  if (waitpid(child, &status, 0) != child || !WIFSTOPPED(status))
    benchFailed("payrota-tool did not stop at its start under ptrace");
  ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACEEXIT | PTRACE_O_EXITKILL);
  ptrace(PTRACE_CONT, child, nullptr, nullptr);
  double peak = 0;
  while (waitpid(child, &status, 0) == child) {
    if (WIFEXITED(status) || WIFSIGNALED(status)) break;
    int signal = WSTOPSIG(status);
    // An event stop carries SIGTRAP with the event number in the bits above it. That trap is
    // ptrace's own and is not passed on; other signals are.
    if (status >> 8 == (SIGTRAP | (PTRACE_EVENT_EXIT << 8))) {
      peak = peakResidentBytes(child);
      signal = 0;
    }
    ptrace(PTRACE_CONT, child, nullptr, signal);
  }
  // A peak of 0 means that no exit stop was read.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || peak == 0)
    benchFailed("payrota-tool failed under ptrace");
  return peak;
}
