// A directory that refuses new files, for the tests of what a failed create
// leaves behind. Through the fault seam every create fails with EACCES, as
// in a read-only directory, for every user the superuser included; a real
// read-only directory (mode 0555) refuses them only where permissions bind,
// which they do not for the superuser. A test runs its case once for each
// way this user has.
#pragma once

#include <string>
#include <vector>

class ReadOnlyDirectory {
 public:
  enum Kind { kThroughTheSeam, kByItsMode };

  // kThroughTheSeam, and kByItsMode unless this process is the superuser.
  static std::vector<Kind> kindsForThisUser();
  static const char* name(Kind kind);

  // The directory refuses new files until the object goes: then the seam's
  // faults are cleared, or the directory's mode is 0755 again.
  ReadOnlyDirectory(Kind kind, const std::string& directory);
  ~ReadOnlyDirectory();
  ReadOnlyDirectory(const ReadOnlyDirectory&) = delete;
  ReadOnlyDirectory& operator=(const ReadOnlyDirectory&) = delete;

 private:
  Kind kind_;
  std::string directory_;
};
