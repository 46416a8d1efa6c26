/*
 * Builds the stores by running sibling programs as child processes in a fresh scratch directory:
 * makeEmptyStore has the passwords set, makeBenchStore adds records to such a store, and
 * loadBenchStore later reads them into this process. runProgram reports failure as false, which
 * the makers turn into the end of the whole run through benchFailed.
 */
#include "bench/bench_store.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <exception>
#include <filesystem>

#include "bench/bench_failure.h"
#include "store/lists.h"
#include "store/record_files.h"

std::string programPath(const char* name) {
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
  return (self.parent_path() / name).string();
}

void execInDirectory(const std::string& directory, const std::vector<std::string>& argv) {
  // _exit rather than exit, so that a failed child neither runs the exit hooks inherited from the
  // parent nor flushes its copy of the stdio buffers. The parent sees status 127, which runProgram
  // counts as failure.
  if (chdir(directory.c_str()) != 0) _exit(127);
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  // execvp finds the end of the arguments by this null pointer.
  args.push_back(nullptr);
  execvp(args[0], args.data());
  _exit(127);
}

bool runProgram(const std::string& directory, const std::vector<std::string>& argv,
                const std::string& input) {
  int feed[2];
  if (pipe(feed) != 0) return false;
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    dup2(feed[0], STDIN_FILENO);
    close(feed[0]);
    // The child must drop its copy of the write end, or it would never see the end of its input
    // once the parent closes feed[1].
    close(feed[1]);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    execInDirectory(directory, argv);
  }
  close(feed[0]);
  const bool fed = write(feed[1], input.data(), input.size()) == static_cast<ssize_t>(input.size());
  close(feed[1]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
  }
  return fed && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

namespace {

ScratchDirectory benchDirectory() {
  try {
    return ScratchDirectory(ScratchDirectory::kKeepCurrentDirectory, "payrota-bench");
  } catch (const std::exception& failure) {
    benchFailed(failure.what());
  }
}

}  // namespace

BenchStore makeEmptyStore() {
  BenchStore store{0, benchDirectory()};
  // The password utility's four questions: old and new first password, old
  // and new second password (a store without password files has no old ones).
  const std::string answers = std::string("\r") + kBenchPassword + "\n\rrecords\n";
  if (!runProgram(store.directory.path(), {programPath("kz")}, answers))
    benchFailed("the password utility could not set the passwords in " + store.directory.path());
  return store;
}

BenchStore makeBenchStore(int employees) {
  BenchStore store = makeEmptyStore();
  store.employees = employees;
  const std::vector<std::string> command = {programPath("sample_store"),
                                            "--employees",
                                            std::to_string(employees),
                                            "--departments",
                                            "100",
                                            "--booked-week",
                                            "--shifts"};
  if (!runProgram(store.directory.path(), command, ""))
    benchFailed("sample_store could not make a store of " + std::to_string(employees));
  return store;
}

void loadBenchStore(const BenchStore& store) {
  // The loaders take no path, so the store's directory has to be current before they run; it stays
  // current afterwards.
  std::filesystem::current_path(store.directory.path());
  resetRecordStore();
  if (!loadEmployees() || !loadDepartments())
    benchFailed("cannot load the store in " + store.directory.path());
}
