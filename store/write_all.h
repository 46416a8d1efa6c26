// Writes all of a buffer to a file descriptor, going on after partial
// writes and interruptions. False on an error or when nothing more can be
// written (a full disk, a file-size limit).
#pragma once

#include <unistd.h>

#include <cerrno>
#include <cstddef>

inline bool writeAll(int fd, const void* data, std::size_t count) {
  const char* bytes = static_cast<const char*>(data);
  while (count > 0) {
    const ssize_t done = ::write(fd, bytes, count);
    if (done < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (done == 0) return false;
    bytes += done;
    count -= static_cast<std::size_t>(done);
  }
  return true;
}
