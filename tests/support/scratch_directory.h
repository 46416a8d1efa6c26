// The one scratch directory of the tests, fuzz targets and benchmarks: a
// fresh directory, removed with everything in it on destruction. It is
// made under TMPDIR (or the system's temporary directory), or, with
// kInMemory, on the Linux shared-memory file system when there is one,
// where writes and fsync cost nothing. Made with kMakeCurrent it is the
// current directory for its life (the programs work on the current
// directory) and the previous one is current again afterwards; the
// end-to-end tests keep their own current directory and hand path() to the
// programs they start. Needs no GoogleTest; a directory that cannot be made
// throws std::runtime_error.
#pragma once

#include <string>

class ScratchDirectory {
 public:
  enum Mode { kKeepCurrentDirectory, kMakeCurrent };
  enum Place { kTemporaryDirectory, kInMemory };

  // prefix begins the directory's name, which makes it recognisable.
  explicit ScratchDirectory(Mode mode = kKeepCurrentDirectory,
                            const std::string& prefix = "payrota-test",
                            Place place = kTemporaryDirectory);
  ~ScratchDirectory();
  // The moved-from object owns no directory.
  ScratchDirectory(ScratchDirectory&& other) noexcept;
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(ScratchDirectory&&) = delete;

  // The absolute path of the directory.
  const std::string& path() const { return path_; }
  // path()/name
  std::string file(const std::string& name) const;

 private:
  std::string path_;
  std::string previous_;  // the current directory to go back to, if entered
};
