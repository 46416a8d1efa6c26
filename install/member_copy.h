// Copying one member out of the package: the next count bytes of the
// package, read in order, written in the same order to the target. Reads
// and writes are buffered; the package is never repositioned.
//
// A target of -1 (one that could not be created) gets nothing, but its
// bytes are still read past, so the next member starts at its own offset.
// After a failed write the rest of the member is read past the same way.
#pragma once

#include <cstdint>

struct MemberCopy {
  bool packageRead;    // all count bytes came from the package
  bool targetWritten;  // and all of them reached the target
};

MemberCopy copyMember(int packageFd, int targetFd, std::uint64_t count);
