#include "access/infraction_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "base/clock.h"

namespace {

// The descriptor if it is a regular file; otherwise it is closed and -1
// given back. The opens below are non-blocking, so a FIFO of the name
// cannot hang them, and it is refused here.
int regularOnly(int fd) {
  struct stat info;
  if (fd >= 0 && (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// The log opened for appending, or -1 when the line is to be lost. It is
// never opened through a link: a symbolic link in its place is removed and
// a new log made, so the link's target stays untouched (a dangling link
// creates nothing either). Anything else that is no regular file (a
// directory, a FIFO, a device) is left alone and not opened at all. Made
// owner-only, so the log is never readable by others even for the moment
// before markHidden.
int openLogForAppending() {
  constexpr int kFlags = O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  struct stat info;
  if (::lstat(kInfractionLog, &info) == 0) {
    if (S_ISLNK(info.st_mode)) {
      if (::unlink(kInfractionLog) != 0) return -1;
    } else if (!S_ISREG(info.st_mode)) {
      return -1;
    }
  }
  // O_NOFOLLOW and the check of what was opened hold against a link or
  // FIFO put in its place since.
  return regularOnly(::open(kInfractionLog, kFlags, S_IRUSR | S_IWUSR));
}

}  // namespace

void markHidden(const char* fileName) {
  // Only a regular file of that name, never a link, has its permissions
  // changed.
  const int fd = regularOnly(::open(fileName, O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (fd < 0) return;
  ::fchmod(fd, S_IRUSR | S_IWUSR);
  ::close(fd);
}

void logInfraction(int attemptCode) {
  const int fd = openLogForAppending();
  if (fd >= 0) {
    if (std::FILE* log = ::fdopen(fd, "a")) {
      const std::time_t now = currentTime();
      std::fprintf(log, "Security Infraction %d at %s on %s.\n", attemptCode, timeText(now).c_str(),
                   dateText(now).c_str());
      std::fclose(log);
    } else {
      ::close(fd);
    }
  }
  markHidden(kInfractionLog);
}
