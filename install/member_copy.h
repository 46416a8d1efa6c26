// Copying one member out of the package: the next count bytes of the
// package, read in order, written in the same order to the target (whose
// commit is the caller's). Reads and writes are buffered; the package is
// never repositioned.
//
// A null target (one that could not be created) gets nothing, but its
// bytes are still read past, so the next member starts at its own offset.
// After a failed write the rest of the member is read past the same way.
#pragma once

#include <cstdint>

#include "base/atomic_file.h"

struct MemberCopy {
  bool packageRead;    // all count bytes came from the package
  bool targetWritten;  // and all of them reached the target
};

MemberCopy copyMember(int packageFd, AtomicFile* target, std::uint64_t count);
