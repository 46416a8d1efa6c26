/*
 * Makes a uniquely named directory, enters it if asked, and on destruction goes back and deletes
 * the tree. An empty path_ marks an object that owns nothing, an empty previous_ one with no
 * directory to return to.
 */
#include "tests/support/scratch_directory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <utility>

namespace {

std::string baseDirectory(ScratchDirectory::Place place) {
  struct stat info;
  if (place == ScratchDirectory::kInMemory && ::stat("/dev/shm", &info) == 0 &&
      S_ISDIR(info.st_mode) && ::access("/dev/shm", W_OK) == 0)
    return "/dev/shm";
  // TMPDIR, or the system's temporary directory.
  return std::filesystem::temp_directory_path().string();
}

}  // namespace

ScratchDirectory::ScratchDirectory(Mode mode, const std::string& prefix, Place place) {
  std::string pattern = baseDirectory(place) + "/" + prefix + "-XXXXXX";
  // mkdtemp overwrites the six X's in place, so pattern then holds the real name.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch directory");
  path_ = pattern;
  if (mode == kMakeCurrent) {
    previous_ = std::filesystem::current_path().string();
    std::filesystem::current_path(path_);
  }
}

// Emptying both strings of the source keeps its destructor from deleting the directory or changing
// back.
ScratchDirectory::ScratchDirectory(ScratchDirectory&& other) noexcept
    : path_(std::exchange(other.path_, {})), previous_(std::exchange(other.previous_, {})) {}

ScratchDirectory::~ScratchDirectory() {
  if (path_.empty()) return;
  std::error_code ignored;
  // Leave before deleting; the error_code overloads report failure without throwing from the
  // destructor.
  if (!previous_.empty()) std::filesystem::current_path(previous_, ignored);
  // Tests may leave read-only files or folders behind; make them removable.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

std::string ScratchDirectory::file(const std::string& name) const { return path_ + "/" + name; }
