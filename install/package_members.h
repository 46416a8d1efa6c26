// The package file "payrota.the": the plain concatenation of the main
// program, the password utility and the manual, with no header, directory,
// padding or checksum. Members are found only by their sizes, in this
// order. What a release's installer knows of its members (their sizes and
// the SHA-256 of their bytes) is fixed when it is built: the installer's
// main program takes it from the build.
#pragma once

#include <array>
#include <cstdint>

#include "base/sha256.h"

inline constexpr const char* kPackageFile = "payrota.the";

constexpr int kMemberCount = 3;
using MemberSizes = std::array<std::uint64_t, kMemberCount>;
using MemberDigests = std::array<Sha256Digest, kMemberCount>;

struct ReleaseMembers {
  MemberSizes sizes;
  MemberDigests digests;
};

struct PackageMember {
  const char* installedName;
  const char* creatingLine;  // padded with dots to one length
  unsigned int mode;         // permission bits of the installed file
};

inline constexpr PackageMember kPackageMembers[kMemberCount] = {
    {"PAYROTA.EXE", "             Creating \"PAYROTA.EXE\"...\n", 0755},
    {"KZ.EXE", "             Creating \"KZ.EXE\"........\n", 0755},
    {"PAYROTA.DOC", "             Creating \"PAYROTA.DOC\"...\n", 0644},
};
