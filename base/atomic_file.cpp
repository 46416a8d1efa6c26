#include "base/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/fault_seam.h"
#include "base/held_signals.h"
#include "base/pending_temporary.h"
#include "base/write_all.h"

namespace {

constexpr mode_t kNewFileMode = 0600;

// The mode the target gets, or false when its place holds something that
// must not be replaced (a directory, FIFO, device, socket) or cannot be
// looked at.
bool targetMode(const char* name, int permissions, mode_t* mode) {
  struct stat existing;
  if (::lstat(name, &existing) != 0) {
    if (errno != ENOENT) return false;
    *mode = permissions == kKeepPermissions ? kNewFileMode : static_cast<mode_t>(permissions);
    return true;
  }
  if (!S_ISREG(existing.st_mode) && !S_ISLNK(existing.st_mode)) {
    errno = EINVAL;
    return false;
  }
  if (permissions != kKeepPermissions)
    *mode = static_cast<mode_t>(permissions);
  else
    *mode = S_ISREG(existing.st_mode) ? (existing.st_mode & 07777) : kNewFileMode;
  return true;
}

}  // namespace

std::string directoryOf(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : name.substr(0, slash);
}

bool syncDirectory(const std::string& directory) {
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  // EINVAL: a file system that keeps nothing to sync for a directory.
  const bool synced = seamDirectorySync(fd) == 0 || errno == EINVAL;
  const int syncError = errno;
  ::close(fd);
  if (!synced) errno = syncError;
  return synced;
}

bool syncDirectoryOf(const char* name) { return syncDirectory(directoryOf(name)); }

AtomicFile::AtomicFile(const char* name, int permissions)
    : name_(name), temporary_(std::string(name) + kTemporarySuffix), pendingSlot_(kNoPendingSlot) {
  if (!targetMode(name, permissions, &mode_)) {
    error_ = errno;
    return;
  }
  // Kept before the temporary exists, so that a break at any moment from
  // here on finds it.
  pendingSlot_ = keepPendingTemporary(temporary_.c_str());
  ::unlink(temporary_.c_str());
  fd_ = seamCreate(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                   kNewFileMode);
  temporaryMade_ = fd_ >= 0;
  if (!temporaryMade_) {
    error_ = errno;
    forgetTemporary();
  }
}

AtomicFile::~AtomicFile() { discard(); }

bool AtomicFile::write(const void* bytes, std::size_t count) {
  if (!isOpen()) return false;
  if (count > kAtomicFileBufferSize - buffered_) {
    if (!flushBuffer()) return false;
    // A piece as large as the buffer goes out as it is.
    if (count >= kAtomicFileBufferSize) return writeOut(bytes, count);
  }
  std::memcpy(buffer_ + buffered_, bytes, count);
  buffered_ += count;
  return true;
}

bool AtomicFile::commit() {
  if (!closeWhole()) return false;
  if (!install()) {
    discard();
    return false;
  }
  if (syncDirectoryOf(name_.c_str())) return true;
  noteFailure();
  return false;
}

bool AtomicFile::closeWhole() {
  if (!isOpen()) {
    discard();
    return false;
  }
  bool ok = flushBuffer() && (::fchmod(fd_, mode_) == 0 || noteFailure()) &&
            (seamFsync(fd_) == 0 || noteFailure());
  // A temporary that is no longer ours (a second run in the directory took
  // its name) is neither renamed nor removed.
  if (ok && !stillOurTemporary()) {
    errno = EEXIST;
    ok = noteFailure();
    temporaryMade_ = false;
  }
  if (seamClose(fd_) != 0 && ok) ok = noteFailure();
  fd_ = -1;
  if (!ok) {
    failed_ = true;
    discard();
  }
  return ok;
}

bool AtomicFile::install() {
  if (failed_ || !temporaryMade_) return false;
  if (seamRename(temporary_.c_str(), name_.c_str()) != 0) return noteFailure();
  temporaryMade_ = false;
  forgetTemporary();
  return true;
}

void AtomicFile::leaveInPlace() {
  temporaryMade_ = false;
  forgetTemporary();
}

bool AtomicFile::noteFailure() {
  if (error_ == 0) error_ = errno ? errno : EIO;
  failed_ = true;
  return false;
}

bool AtomicFile::writeOut(const void* bytes, std::size_t count) {
  errno = 0;
  const bool written = writeAllToFile(fd_, bytes, count);
  // A write that takes nothing without an error: the disk is full.
  if (!written && errno == 0) errno = ENOSPC;
  if (!written) noteFailure();
  return written;
}

bool AtomicFile::flushBuffer() {
  if (buffered_ == 0) return true;
  const bool written = writeOut(buffer_, buffered_);
  buffered_ = 0;
  return written;
}

// The temporary's name still leads to the file this object wrote: nothing
// has put another file there meanwhile.
bool AtomicFile::stillOurTemporary() const {
  struct stat opened, named;
  return ::fstat(fd_, &opened) == 0 && ::lstat(temporary_.c_str(), &named) == 0 &&
         opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

void AtomicFile::discard() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (temporaryMade_) ::unlink(temporary_.c_str());
  temporaryMade_ = false;
  forgetTemporary();
}

void AtomicFile::forgetTemporary() {
  releasePendingTemporary(pendingSlot_);
  pendingSlot_ = kNoPendingSlot;
}

void removeStaleTemporary(const char* name) {
  ::unlink((std::string(name) + kTemporarySuffix).c_str());
}

bool replaceFileAtomically(const char* name, const unsigned char* bytes, std::size_t count,
                           int permissions) {
  const HeldEndingSignals held;
  AtomicFile file(name, permissions);
  return file.write(bytes, count) && file.commit();
}
