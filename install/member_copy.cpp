/*
 * Copies count bytes from the package descriptor to a target and reports reading and writing
 * separately. After a failed write, or with a null target, it still reads on, which leaves the
 * descriptor just past these bytes.
 */
#include "install/member_copy.h"

#include <unistd.h>

#include <cerrno>
#include <cstddef>

#include "base/atomic_file.h"

namespace {

constexpr std::size_t kBufferSize = 64 * 1024;

}  // namespace

MemberCopy copyMember(int packageFd, AtomicFile* target, std::uint64_t count) {
  static char buffer[kBufferSize];
  MemberCopy result{true, target != nullptr};
  while (count > 0) {
    const std::size_t wanted = count < kBufferSize ? static_cast<std::size_t>(count) : kBufferSize;
    const ssize_t got = ::read(packageFd, buffer, wanted);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      // A read of 0 means the package ended before count bytes, so the target cannot be whole
      // either.
      result.packageRead = false;
      result.targetWritten = false;
      return result;
    }
    if (result.targetWritten && !target->write(buffer, static_cast<std::size_t>(got)))
      result.targetWritten = false;
    count -= static_cast<std::uint64_t>(got);
  }
  return result;
}
