/*
 * Both readers go through openForReading, which checks the path by name, opens it, then checks the
 * descriptor itself; failures reach the caller through errno.
 */
#include "base/read_open.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

int openForReading(const char* name, struct stat* info, LinkRule links) {
  const bool refuseLinks = links == LinkRule::kRefuse;
  struct stat seen;
  if ((refuseLinks ? ::lstat(name, &seen) : ::stat(name, &seen)) != 0) return -1;
  // Reached only under kRefuse: stat follows a link and reports its target, while lstat reports
  // the link itself.
  if (S_ISLNK(seen.st_mode)) {
    errno = ELOOP;
    return -1;
  }
  if (!S_ISREG(seen.st_mode)) {
    errno = EINVAL;
    return -1;
  }
  // O_NONBLOCK keeps the open from waiting for a writer if a FIFO has taken the name since the
  // first look.
  const int fd = ::open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC | (refuseLinks ? O_NOFOLLOW : 0));
  if (fd < 0) return -1;
  if (::fstat(fd, &seen) != 0 || !S_ISREG(seen.st_mode)) {
    ::close(fd);
    errno = EINVAL;
    return -1;
  }
  if (info) *info = seen;
  return fd;
}

std::FILE* openStreamForReading(const char* name, LinkRule links) {
  const int fd = openForReading(name, nullptr, links);
  if (fd < 0) return nullptr;
  std::FILE* stream = ::fdopen(fd, "rb");
  // fdopen takes over the descriptor only when it succeeds, so after a failure it still has to be
  // closed here.
  if (!stream) ::close(fd);
  return stream;
}

bool readWholeFile(const std::string& path, std::vector<uint8_t>& bytes, LinkRule links,
                   std::size_t limit) {
  bytes.clear();
  const int fd = openForReading(path.c_str(), nullptr, links);
  if (fd < 0) return false;
  uint8_t buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      // close may change errno, so the read's error is saved before it and put back for the
      // caller.
      const int readError = errno;
      ::close(fd);
      bytes.clear();
      errno = readError;
      return false;
    }
    bytes.insert(bytes.end(), buffer, buffer + got);
    if (bytes.size() > limit) {
      ::close(fd);
      bytes.clear();
      errno = EFBIG;
      return false;
    }
  }
  ::close(fd);
  return true;
}
