#include "tool/output_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/atomic_file.h"
#include "base/fault_seam.h"
#include "base/held_signals.h"
#include "base/write_all.h"

namespace {

constexpr mode_t kOwnerOnlyFile = 0600;
constexpr mode_t kOwnerOnlyDirectory = 0700;

bool failed(const std::string& path, std::string& why) {
  why = "cannot write " + path + ": " + std::strerror(errno);
  return false;
}

// Writes the bytes to fd, flushes them to disk when sync is set, and
// closes it. On failure errno tells the first step that failed (a write
// that stops short without one is a full disk).
bool writeClose(int fd, const void* bytes, std::size_t count, bool sync) {
  errno = 0;
  bool ok = writeAllToFile(fd, bytes, count);
  if (!ok && errno == 0) errno = ENOSPC;
  ok = ok && (!sync || seamFsync(fd) == 0);
  const int firstError = errno;
  ok = seamClose(fd) == 0 && ok;
  if (!ok && firstError != 0) errno = firstError;
  return ok;
}

// The program's standard output or error when it is this regular file (as
// /dev/stdout leads to), else -1.
int ownStandardStream(const struct stat& file) {
  struct stat stream;
  for (int fd : {STDOUT_FILENO, STDERR_FILENO})
    if (::fstat(fd, &stream) == 0 && S_ISREG(stream.st_mode) && sameFile(stream, file)) return fd;
  return -1;
}

// What a write may go through to rather than replace.
bool writableThrough(const struct stat& reached) {
  return S_ISCHR(reached.st_mode) || S_ISFIFO(reached.st_mode);
}

// Gives produce a writer of pieces to fd; false when a write failed (errno
// says why, a write that stops short without one is a full disk) or
// produce stopped.
bool writePieces(int fd, const OutputProducer& produce) {
  errno = 0;
  const bool ok = produce(
      [fd](std::string_view piece) { return writeAllToFile(fd, piece.data(), piece.size()); });
  if (!ok && errno == 0) errno = ENOSPC;
  return ok;
}

// Writes to the program's own standard stream at its place, as a shell's
// redirection opened it (appending, or after what the stream holds), never
// cutting what is there.
bool writeToStream(int fd, const std::string& path, const OutputProducer& produce,
                   std::string& why) {
  if (writePieces(fd, produce)) return true;
  return failed(path, why);
}

// Writes through to the device or FIFO at path, following a link only when
// followLink is set. What was opened is checked before a byte goes to it,
// so a file put in its place meanwhile is left alone.
bool writeThrough(const std::string& path, bool followLink, const OutputProducer& produce,
                  std::string& why) {
  const int fd =
      ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | (followLink ? 0 : O_NOFOLLOW));
  if (fd < 0) return failed(path, why);
  struct stat opened;
  bool allowed = ::fstat(fd, &opened) == 0;
  if (allowed && !writableThrough(opened)) {
    errno = EINVAL;
    allowed = false;
  }
  if (!allowed) {
    const int error = errno;
    ::close(fd);
    errno = error;
    return failed(path, why);
  }
  const bool written = writePieces(fd, produce);
  const int firstError = errno;
  if (seamClose(fd) != 0 && written) return failed(path, why);
  errno = firstError;
  if (!written) return failed(path, why);
  return true;
}

// The pieces into a new file replacing path's atomically; the signals
// that end the program are held back meanwhile (base/held_signals.h).
bool replaceAtomically(const std::string& path, const OutputProducer& produce, std::string& why) {
  const HeldEndingSignals held;
  AtomicFile file(path.c_str());
  errno = 0;
  if (file.isOpen() &&
      produce([&file](std::string_view piece) { return file.write(piece.data(), piece.size()); }) &&
      file.commit())
    return true;
  if (file.error() != 0) errno = file.error();
  if (errno == 0) errno = EIO;
  return failed(path, why);
}

}  // namespace

bool replaceOutputFile(const std::string& path, const std::string& bytes, std::string& why) {
  return replaceOutputFileWith(
      path, [&bytes](const OutputWriter& write) { return write(bytes); }, why);
}

bool replaceOutputFileWith(const std::string& path, const OutputProducer& produce,
                           std::string& why) {
  struct stat named, reached;
  if (::lstat(path.c_str(), &named) == 0 && !S_ISREG(named.st_mode)) {
    const bool link = S_ISLNK(named.st_mode);
    const bool leads = ::stat(path.c_str(), &reached) == 0;
    if (leads && S_ISDIR(reached.st_mode)) {
      errno = EISDIR;
      return failed(path, why);
    }
    if (link && leads && ownStandardStream(reached) >= 0)
      return writeToStream(ownStandardStream(reached), path, produce, why);
    if (!link || (leads && writableThrough(reached))) return writeThrough(path, link, produce, why);
  }
  return replaceAtomically(path, produce, why);
}

bool writeNewFile(const std::string& path, const void* bytes, std::size_t count, std::string& why) {
  const int fd = seamCreate(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                            kOwnerOnlyFile);
  if (fd < 0 || !writeClose(fd, bytes, count, true)) return failed(path, why);
  return true;
}

bool makeNewDirectory(const std::string& path, std::string& why) {
  if (::mkdir(path.c_str(), kOwnerOnlyDirectory) == 0) return true;
  why = errno == EEXIST ? path + " exists already"
                        : "cannot make " + path + ": " + std::strerror(errno);
  return false;
}

bool nothingNamed(const std::string& path, std::string& why) {
  struct stat info;
  if (::lstat(path.c_str(), &info) == 0)
    why = path + " exists already";
  else if (errno == ENOENT)
    return true;
  else
    why = "cannot make " + path + ": " + std::strerror(errno);
  return false;
}
