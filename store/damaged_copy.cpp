/*
 * Copies a record file to a new file beside it, syncs data and directory, and removes the copy
 * when a step on it fails. The first error is carried in a variable, since the clean-up calls may
 * overwrite errno.
 */
#include "store/damaged_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "base/atomic_file.h"
#include "base/fault_seam.h"
#include "base/read_open.h"
#include "base/write_all.h"

namespace {

// Copies everything from in to out; false with errno set.
bool copyAll(int in, int out) {
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(in, buffer, sizeof buffer);
    if (got == 0) return true;
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // Cleared so that a failed write that sets no errno can be told apart and reported as ENOSPC.
    errno = 0;
    if (!writeAllToFile(out, buffer, static_cast<std::size_t>(got))) {
      if (errno == 0) errno = ENOSPC;
      return false;
    }
  }
}

}  // namespace

bool keepDamagedCopy(const char* name) {
  const int in = openForReading(name);
  if (in < 0) return errno == ENOENT;
  const std::string copy = std::string(name) + kDamagedSuffix;
  const int out =
      seamCreate(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (out < 0) {
    const int createError = errno;
    ::close(in);
    errno = createError;
    return createError == EEXIST;
  }
  // The umask can take bits from the create mode; fchmod sets exactly 0600.
  bool ok = ::fchmod(out, 0600) == 0 && copyAll(in, out) && seamFsync(out) == 0;
  int error = errno;
  if (seamClose(out) != 0 && ok) {
    ok = false;
    error = errno;
  }
  ::close(in);
  if (ok && !syncDirectoryOf(copy.c_str())) {
    ok = false;
    error = errno;
  }
  if (!ok) ::unlink(copy.c_str());
  errno = error;
  return ok;
}
