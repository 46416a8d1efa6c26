#include "shell/store_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/current_directory.h"
#include "base/fault_seam.h"

namespace {

int lockedDirectory = -1;  // the descriptor that holds the lock

}  // namespace

StoreLock takeStoreLock() {
  if (lockedDirectory >= 0) {
    ::close(lockedDirectory);
    lockedDirectory = -1;
  }
  const int directory = seamOpenDirectory(".");
  if (directory < 0) return StoreLock::kUnopenable;
  if (flock(directory, LOCK_EX | LOCK_NB) != 0) {
    const bool heldByAnotherRun = errno == EWOULDBLOCK;
    ::close(directory);
    return heldByAnotherRun ? StoreLock::kInUse : StoreLock::kHeld;
  }
  lockedDirectory = directory;
  return StoreLock::kHeld;
}

bool lockStore() { return takeStoreLock() == StoreLock::kHeld; }

std::string unopenableStoreLine(int errorNumber) {
  return "payrota: cannot lock the store directory " + currentDirectoryName() + ": " +
         std::strerror(errorNumber) + "\n";
}
