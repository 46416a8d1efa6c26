/*
 * Checks the package in stages, cheapest first: the size on disk against the sum of the member
 * sizes, then a full read into one buffer, then a digest per member over that buffer. The caller's
 * string keeps its contents only when all three agree.
 */
#include "install/package_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "base/read_open.h"

namespace {

// Exactly size bytes from fd, then the end of the file.
bool readExactly(int fd, std::uint64_t size, std::string* bytes) {
  // The extra byte exposes a file that grew after its size was taken: with size 10 up to 11 bytes
  // are asked for, and an 11th fails the read.
  bytes->resize(static_cast<std::size_t>(size) + 1);
  std::uint64_t done = 0;
  for (;;) {
    const ssize_t got = ::read(fd, bytes->data() + done, static_cast<std::size_t>(size + 1 - done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) break;
    done += static_cast<std::uint64_t>(got);
    if (done > size) return false;  // the file grew
  }
  bytes->resize(static_cast<std::size_t>(done));
  return done == size;
}

}  // namespace

MemberDigests memberDigests(const std::string& bytes, const MemberSizes& sizes) {
  MemberDigests digests;
  std::size_t offset = 0;
  for (std::size_t i = 0; i < digests.size(); ++i) {
    digests[i] = sha256(reinterpret_cast<const unsigned char*>(bytes.data()) + offset, sizes[i]);
    offset += sizes[i];
  }
  return digests;
}

PackageState readPackage(const ReleaseMembers& members, std::string* bytes) {
  struct stat info;
  const int fd = openForReading(kPackageFile, &info);
  if (fd < 0) return PackageState::kMissing;
  std::uint64_t expected = 0;
  for (std::uint64_t size : members.sizes) expected += size;
  // A package of another size is not read at all.
  const bool whole =
      static_cast<std::uint64_t>(info.st_size) == expected && readExactly(fd, expected, bytes);
  ::close(fd);
  // The order matters: memberDigests does no bounds check, so it may run only once the buffer is
  // known to hold the full sum of sizes.
  if (!whole || memberDigests(*bytes, members.sizes) != members.digests) {
    bytes->clear();
    return PackageState::kDamaged;
  }
  return PackageState::kIntact;
}
