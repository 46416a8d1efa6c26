/*
 * Takes, keeps and drops the store's lock through one directory descriptor, whose closing releases
 * it.
 */
#include "shell/store_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/current_directory.h"
#include "base/fault_seam.h"

namespace {

void release(StoreLockHolder* holder) {
  if (holder->directory < 0) return;
  ::close(holder->directory);
  holder->directory = -1;
}

}  // namespace

StoreLockHolder::~StoreLockHolder() { release(this); }

StoreLock takeStoreLock(StoreLockHolder* holder) {
  // Needed before the new open: flock treats a second open of the same directory as a rival, so
  // the holder's own old lock would give kInUse.
  release(holder);
  const int directory = seamOpenDirectory(".");
  if (directory < 0) return StoreLock::kUnopenable;
  if (flock(directory, LOCK_EX | LOCK_NB) != 0) {
    // Read before close, which may change errno. Any other flock error counts as held, with the
    // holder left at -1.
    const bool heldByAnotherRun = errno == EWOULDBLOCK;
    ::close(directory);
    return heldByAnotherRun ? StoreLock::kInUse : StoreLock::kHeld;
  }
  holder->directory = directory;
  return StoreLock::kHeld;
}

bool lockStore(StoreLockHolder* holder) { return takeStoreLock(holder) == StoreLock::kHeld; }

std::string unopenableStoreLine(int errorNumber) {
  return "payrota: cannot lock the store directory " + currentDirectoryName() + ": " +
         std::strerror(errorNumber) + "\n";
}
