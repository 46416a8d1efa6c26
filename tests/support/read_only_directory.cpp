/*
 * Makes creating files fail for as long as an object lives, either through injected faults or
 * through the directory's mode, and undoes it on destruction.
 */
#include "tests/support/read_only_directory.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "base/fault_seam.h"

std::vector<ReadOnlyDirectory::Kind> ReadOnlyDirectory::kindsForThisUser() {
  if (::geteuid() == 0) return {kThroughTheSeam};
  return {kThroughTheSeam, kByItsMode};
}

const char* ReadOnlyDirectory::name(Kind kind) {
  return kind == kThroughTheSeam ? "every create failing with EACCES" : "a directory of mode 0555";
}

ReadOnlyDirectory::ReadOnlyDirectory(Kind kind, const std::string& directory)
    : kind_(kind), directory_(directory) {
  if (kind_ == kThroughTheSeam) {
    failSystemCall(SystemCall::kCreate, EACCES);
  } else {
    // EXPECT_EQ records a failure and carries on; the fatal ASSERT form returns from its function
    // and cannot be used in a constructor.
    EXPECT_EQ(::chmod(directory_.c_str(), 0555), 0) << directory_;
  }
}

ReadOnlyDirectory::~ReadOnlyDirectory() {
  if (kind_ == kThroughTheSeam) {
    clearSystemCallFaults();
  } else {
    ::chmod(directory_.c_str(), 0755);
  }
}
