/*
 * Starts a program on its own pseudo-terminal through posix_spawnp and gathers its output until a
 * text appears or the program ends. The constructor opens and sizes the terminal, then gives the
 * child its side of it by file actions. readUntil and waitForEnd both draw on readSome, whose
 * false means either the end of the output or a wait in vain, so each makes a last check of its
 * own, on the text or on the clock. The destructor kills and reaps a child not yet waited for.
 */
#include "bench/pty_spawn.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>

#include "bench/bench_failure.h"
#include "bench/measure.h"

extern char** environ;

namespace {

// The benchmark's environment with the terminal and the locale set.
std::vector<std::string> childEnvironment() {
  std::vector<std::string> variables;
  // Old settings are left out, since a variable listed twice leaves it open which one the child
  // sees. The = is part of the comparison, so TERMINFO stays.
  for (char** v = environ; *v; ++v)
    if (std::strncmp(*v, "TERM=", 5) != 0 && std::strncmp(*v, "LC_ALL=", 7) != 0)
      variables.push_back(*v);
  variables.push_back("TERM=xterm");
  variables.push_back("LC_ALL=C.UTF-8");
  return variables;
}

// The pointers lead into the caller's strings, so texts must outlive the list and stay unchanged.
// The closing null marks the end for posix_spawnp.
std::vector<char*> pointers(std::vector<std::string>& texts) {
  std::vector<char*> list;
  for (std::string& text : texts) list.push_back(text.data());
  list.push_back(nullptr);
  return list;
}

}  // namespace

SpawnedOnPty::SpawnedOnPty(const std::string& directory, const std::vector<std::string>& argv) {
  // O_NOCTTY keeps the terminal from becoming the benchmark's own controlling terminal, and
  // O_CLOEXEC closes the master in the child at its exec.
  master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0)
    benchFailed("cannot open a pseudo-terminal");
  struct winsize size {};
  size.ws_row = 25;
  size.ws_col = 80;
  ioctl(master_, TIOCSWINSZ, &size);
  char terminal[64];
  if (ptsname_r(master_, terminal, sizeof terminal) != 0)
    benchFailed("cannot name the pseudo-terminal");

  // In the child, in this order: a new session, then the terminal opened
  // as its standard input, output and error (the first terminal a session
  // leader opens becomes its controlling terminal), then the directory.
  posix_spawnattr_t attributes;
  posix_spawn_file_actions_t actions;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, terminal, O_RDWR, 0);
  posix_spawn_file_actions_adddup2(&actions, STDIN_FILENO, STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, STDIN_FILENO, STDERR_FILENO);
  posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
  std::vector<std::string> arguments = argv, environment = childEnvironment();
  const int failed = posix_spawnp(&child_, arguments[0].c_str(), &actions, &attributes,
                                  pointers(arguments).data(), pointers(environment).data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  // posix_spawnp returns its error number instead of setting errno, hence strerror(failed).
  if (failed != 0) {
    child_ = -1;
    benchFailed("cannot start " + argv[0] + ": " + std::strerror(failed));
  }
}

SpawnedOnPty::~SpawnedOnPty() {
  if (child_ > 0) {
    kill(child_, SIGKILL);
    waitpid(child_, nullptr, 0);
  }
  if (master_ >= 0) close(master_);
}

bool SpawnedOnPty::readSome(double timeoutSeconds) {
  struct pollfd watched {
    master_, POLLIN, 0
  };
  const int ready = poll(&watched, 1, static_cast<int>(std::ceil(timeoutSeconds * 1000)));
  if (ready < 0) return errno == EINTR;
  if (ready == 0) return false;
  char bytes[65536];
  const ssize_t got = read(master_, bytes, sizeof bytes);
  if (got < 0) return errno == EINTR || errno == EAGAIN;
  if (got == 0) return false;
  output_.append(bytes, static_cast<std::size_t>(got));
  return true;
}

bool SpawnedOnPty::readUntil(const std::string& text, double timeoutSeconds) {
  const double deadline = nowSeconds() + timeoutSeconds;
  while (output_.find(text) == std::string::npos) {
    const double left = deadline - nowSeconds();
    if (left <= 0 || !readSome(left)) return output_.find(text) != std::string::npos;
  }
  return true;
}

int SpawnedOnPty::waitForEnd(double timeoutSeconds) {
  const double deadline = nowSeconds() + timeoutSeconds;
  for (;;) {
    const double left = deadline - nowSeconds();
    if (left <= 0) return -1;
    if (!readSome(left)) break;
  }
  // Time may have run out rather than the output. Because readSome rounds its wait up, a wait in
  // vain lasts to the deadline, and this test catches it before the blocking waitpid.
  if (nowSeconds() >= deadline) return -1;
  int status = 0;
  while (waitpid(child_, &status, 0) < 0)
    if (errno != EINTR) return -1;
  child_ = -1;
  // A program ended by signal 9 gives 137.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
