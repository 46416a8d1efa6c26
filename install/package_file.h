// Reading the package whole before anything is installed from it: the
// package in the current directory is taken only when it is exactly the
// release's members, each of its size and with its SHA-256 digest. So a
// package cut short, grown or with changed bytes installs nothing, and the
// bytes checked are the bytes written (the file is read once, in order).
#pragma once

#include <string>

#include "install/package_members.h"

enum class PackageState {
  kMissing,  // no regular file of that name, or one that cannot be opened
  kDamaged,  // another size, unreadable bytes or a member's digest differs
  kIntact,
};

// bytes gets the whole package when it is intact.
PackageState readPackage(const ReleaseMembers& members, std::string* bytes);

// The SHA-256 digests of the members of a package of the given sizes;
// the bytes hold at least the sum of the sizes.
MemberDigests memberDigests(const std::string& bytes, const MemberSizes& sizes);
