#include "shell/store_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace {

int lockedDirectory = -1;  // the descriptor that holds the lock

}  // namespace

bool lockStore() {
  if (lockedDirectory >= 0) {
    ::close(lockedDirectory);
    lockedDirectory = -1;
  }
  const int directory = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directory < 0) return true;
  if (flock(directory, LOCK_EX | LOCK_NB) != 0) {
    const bool heldByAnotherRun = errno == EWOULDBLOCK;
    ::close(directory);
    return !heldByAnotherRun;
  }
  lockedDirectory = directory;
  return true;
}
