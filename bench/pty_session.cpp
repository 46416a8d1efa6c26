/*
 * Runs a child program behind a pseudo-terminal and collects what it prints. The constructor forks
 * the child; after that type feeds its keyboard, and the reading methods go through readSome,
 * which appends to output_ and so to what later searches and counts see. Each wait works against a
 * deadline on the monotonic clock, taken on entry. The destructor kills and reaps a child that
 * waitForEnd has not already reaped.
 */
#include "bench/pty_session.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <ctime>

#include "bench/bench_failure.h"
#include "bench/bench_store.h"
#include "bench/measure.h"

PtySession::PtySession(const std::string& directory, const std::vector<std::string>& argv,
                       const std::string& term) {
  struct winsize size {};
  size.ws_row = 25;
  size.ws_col = 80;
  child_ = forkpty(&master_, nullptr, nullptr, &size);
  if (child_ < 0) benchFailed("cannot open a pseudo-terminal");
  if (child_ == 0) {
    // Set after the fork, so only the child's copy of the environment changes.
    setenv("TERM", term.c_str(), 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    execInDirectory(directory, argv);
  }
}

PtySession::~PtySession() {
  if (child_ > 0) {
    kill(child_, SIGKILL);
    waitpid(child_, nullptr, 0);
  }
  if (master_ >= 0) close(master_);
}

void PtySession::type(const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    // write may take only part of the bytes; done marks where the next try starts.
    const ssize_t put = write(master_, bytes.data() + done, bytes.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) benchFailed("cannot type into the pseudo-terminal");
    done += static_cast<std::size_t>(put);
  }
}

bool PtySession::readSome(double timeoutSeconds, std::string* into) {
  struct pollfd watched {
    master_, POLLIN, 0
  };
  // Rounding up keeps a short wait from becoming 0: 0.0004 s polls for 1 ms.
  const int ready = poll(&watched, 1, static_cast<int>(std::ceil(timeoutSeconds * 1000)));
  if (ready <= 0) return true;
  char bytes[65536];
  const ssize_t got = read(master_, bytes, sizeof bytes);
  // Linux reports EIO on the master once the terminal's other side is closed, so it counts as the
  // end of the output just as a read of 0 does.
  if (got <= 0) return !(got == 0 || errno == EIO);
  into->append(bytes, static_cast<std::size_t>(got));
  output_.append(bytes, static_cast<std::size_t>(got));
  return true;
}

bool PtySession::readUntil(const std::string& text, double timeoutSeconds) {
  const double deadline = nowSeconds() + timeoutSeconds;
  std::string ignored;
  // The search covers everything since the start, so a text already shown matches at once.
  while (output_.find(text) == std::string::npos) {
    const double left = deadline - nowSeconds();
    if (left <= 0 || !readSome(left, &ignored)) return output_.find(text) != std::string::npos;
  }
  return true;
}

bool PtySession::readUntilSize(std::size_t count, double timeoutSeconds) {
  const double deadline = nowSeconds() + timeoutSeconds;
  std::string ignored;
  while (output_.size() < count) {
    const double left = deadline - nowSeconds();
    if (left <= 0 || !readSome(left, &ignored)) return output_.size() >= count;
  }
  return true;
}

bool PtySession::waitUntilUnechoed(double timeoutSeconds) {
  const double deadline = nowSeconds() + timeoutSeconds;
  for (;;) {
    struct termios modes {};
    // Keys typed while ECHO is still on would come back in the output among the program's own
    // bytes.
    if (tcgetattr(master_, &modes) == 0 && !(modes.c_lflag & ECHO)) return true;
    if (nowSeconds() >= deadline) return false;
    usleep(1000);
  }
}

double PtySession::cpuSeconds() const {
  clockid_t clock{};
  struct timespec used {};
  if (child_ <= 0 || clock_getcpuclockid(child_, &clock) != 0 || clock_gettime(clock, &used) != 0)
    benchFailed("cannot read the CPU time of the program on the pseudo-terminal");
  return static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) * 1e-9;
}

std::string PtySession::readUntilQuiet(double quietSeconds, double timeoutSeconds) {
  const double deadline = nowSeconds() + timeoutSeconds;
  std::string got;
  for (;;) {
    const std::size_t before = got.size();
    const double left = deadline - nowSeconds();
    if (left <= 0) return got;
    if (!readSome(std::min(quietSeconds, left), &got)) return got;
    // readSome also returns true when its time runs out, so an unchanged length is the sign of
    // quiet.
    if (got.size() == before) return got;
  }
}

int PtySession::waitForEnd(double timeoutSeconds) {
  const double deadline = nowSeconds() + timeoutSeconds;
  std::string ignored;
  for (;;) {
    int status = 0;
    const pid_t ended = waitpid(child_, &status, WNOHANG);
    if (ended == child_) {
      // Forgetting the reaped child keeps the destructor from signalling a process id that may be
      // in use again.
      child_ = -1;
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    const double left = deadline - nowSeconds();
    if (left <= 0) return -1;
    // At the end of the output the program is ending: wait for it alone.
    if (!readSome(std::min(0.01, left), &ignored)) usleep(1000);
  }
}
