// A fresh directory under TMPDIR for one test, removed with everything in
// it on destruction. Made with kMakeCurrent it is the current directory for
// its life (the programs work on the current directory) and the previous
// one is current again afterwards; the end-to-end tests keep their own
// current directory and hand path() to the programs they start.
#pragma once

#include <string>

class ScratchDirectory {
 public:
  enum Mode { kKeepCurrentDirectory, kMakeCurrent };

  explicit ScratchDirectory(Mode mode = kKeepCurrentDirectory);
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  const std::string& path() const { return path_; }
  // path()/name
  std::string file(const std::string& name) const;

 private:
  std::string path_;
  std::string previous_;  // the current directory to go back to, if entered
};
