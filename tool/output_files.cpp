#include "tool/output_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/atomic_file.h"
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
  bool ok = writeAll(fd, bytes, count);
  if (!ok && errno == 0) errno = ENOSPC;
  ok = ok && (!sync || ::fsync(fd) == 0);
  const int firstError = errno;
  ok = ::close(fd) == 0 && ok;
  if (!ok && firstError != 0) errno = firstError;
  return ok;
}

// Writes through whatever stands at path (a device, a FIFO, a link).
bool writeThrough(const std::string& path, const std::string& bytes, std::string& why) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC);
  if (fd < 0 || !writeClose(fd, bytes.data(), bytes.size(), false)) return failed(path, why);
  return true;
}

}  // namespace

bool replaceOutputFile(const std::string& path, const std::string& bytes, std::string& why) {
  struct stat existing;
  if (::lstat(path.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode))
    return writeThrough(path, bytes, why);
  errno = 0;
  if (replaceFileAtomically(path.c_str(), reinterpret_cast<const unsigned char*>(bytes.data()),
                            bytes.size()))
    return true;
  if (errno == 0) errno = EIO;
  return failed(path, why);
}

bool writeNewFile(const std::string& path, const void* bytes, std::size_t count,
                  std::string& why) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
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
