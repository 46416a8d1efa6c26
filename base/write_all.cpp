/*
 * Keeps writing the unsent rest through seamWrite until count reaches zero; the file variant wraps
 * the same loop in a temporary change of the SIGXFSZ action.
 */
#include "base/write_all.h"

#include <signal.h>

#include <cerrno>

#include "base/fault_seam.h"

bool writeAll(int fd, const void* data, std::size_t count) {
  const char* bytes = static_cast<const char*>(data);
  while (count > 0) {
    const ssize_t done = seamWrite(fd, bytes, count);
    if (done < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A zero result makes no progress, so going on could loop forever.
    if (done == 0) return false;
    bytes += done;
    count -= static_cast<std::size_t>(done);
  }
  return true;
}

bool writeAllToFile(int fd, const void* data, std::size_t count) {
  struct sigaction ignore {};
  struct sigaction previous {};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGXFSZ, &ignore, &previous);
  const bool written = writeAll(fd, data, count);
  const int error = errno;
  ::sigaction(SIGXFSZ, &previous, nullptr);
  errno = error;
  return written;
}
