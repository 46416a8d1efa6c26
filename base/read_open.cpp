#include "base/read_open.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

int openForReading(const char* name, struct stat* info) {
  struct stat seen;
  if (::stat(name, &seen) != 0) return -1;
  if (!S_ISREG(seen.st_mode)) {
    errno = EINVAL;
    return -1;
  }
  const int fd = ::open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  if (::fstat(fd, &seen) != 0 || !S_ISREG(seen.st_mode)) {
    ::close(fd);
    errno = EINVAL;
    return -1;
  }
  if (info) *info = seen;
  return fd;
}

std::FILE* openStreamForReading(const char* name) {
  const int fd = openForReading(name);
  if (fd < 0) return nullptr;
  std::FILE* stream = ::fdopen(fd, "rb");
  if (!stream) ::close(fd);
  return stream;
}
