/*
 * Keeps one temporary directory per process and does the targets' file work in it. Names go to the
 * system calls unchanged, so relative ones depend on enterScratchDirectory having run first.
 */
#include "fuzz/scratch_directory.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <exception>
#include <optional>

#include "fuzz/fuzz_check.h"
#include "tests/support/scratch_directory.h"

namespace {

// The process's one directory, removed when the process ends normally.
std::optional<ScratchDirectory> directory;

}  // namespace

void enterScratchDirectory(const char* name) {
  // Only the first call's name is used; later calls keep the existing directory.
  if (directory) return;
  try {
    directory.emplace(ScratchDirectory::kMakeCurrent, std::string("payrota-fuzz-") + name,
                      ScratchDirectory::kInMemory);
  } catch (const std::exception&) {
    FUZZ_CHECK(false, "cannot create and enter the scratch directory");
  }
}

// Needs an earlier successful enterScratchDirectory, since the optional is dereferenced without a
// test.
const std::string& scratchDirectory() { return directory->path(); }

void writeScratchFile(const std::string& name, const void* bytes, std::size_t size) {
  const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  FUZZ_CHECK(fd >= 0, "cannot create a scratch file");
  const char* next = static_cast<const char*>(bytes);
  // write may take fewer bytes than asked: if 4 of 10 are taken, the next round offers the
  // remaining 6. A size of 0 skips the loop and leaves an empty file.
  while (size > 0) {
    const ssize_t done = ::write(fd, next, size);
    if (done < 0 && errno == EINTR) continue;
    FUZZ_CHECK(done > 0, "cannot write a scratch file");
    next += done;
    size -= static_cast<std::size_t>(done);
  }
  ::close(fd);
}

void writeScratchFile(const std::string& name, const std::string& bytes) {
  writeScratchFile(name, bytes.data(), bytes.size());
}

bool readScratchFile(const std::string& name, std::string* bytes) {
  bytes->clear();
  // O_NONBLOCK keeps the open from waiting for a writer when the name is a FIFO, which the S_ISREG
  // test then turns away.
  const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return false;
  }
  char buffer[4096];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      ::close(fd);
      // Zero is the end of the file and a negative result is an error; after an error, bytes may
      // hold the part already read.
      return got == 0;
    }
    bytes->append(buffer, static_cast<std::size_t>(got));
  }
}

bool isRegularFile(const std::string& name) {
  struct stat info;
  // lstat does not follow links, so a symbolic link to a regular file gives false.
  return ::lstat(name.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool isDirectory(const std::string& name) {
  struct stat info;
  return ::lstat(name.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

void removeScratchEntry(const std::string& name) {
  // Linux's unlink reports EISDIR for a directory, and rmdir then removes it only if it is empty.
  if (::unlink(name.c_str()) != 0 && errno == EISDIR) ::rmdir(name.c_str());
}

void makeScratchDirectory(const std::string& name) {
  FUZZ_CHECK(::mkdir(name.c_str(), 0700) == 0, "cannot create a scratch subdirectory");
}
