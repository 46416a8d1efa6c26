// Every kind of call of the fault seam with how often it was made since
// the faults were last cleared, and the errors worth failing it with:
// taken after one clean run of an operation, it lists each call a test can
// then make fail in turn.
#pragma once

#include <cerrno>
#include <vector>

#include "base/fault_seam.h"

struct SeamCalls {
  SystemCall kind;
  int calls;
  // A full disk and a failing one; a create also as in a read-only
  // directory or file system.
  std::vector<int> errors;
};

inline std::vector<SeamCalls> seamCallsMade() {
  std::vector<SeamCalls> made;
  for (SystemCall kind : {SystemCall::kCreate, SystemCall::kWrite, SystemCall::kFsync,
                          SystemCall::kClose, SystemCall::kRename, SystemCall::kDirectorySync})
    made.push_back({kind, systemCallsMade(kind),
                    kind == SystemCall::kCreate ? std::vector<int>{EACCES, EROFS, ENOSPC}
                                                : std::vector<int>{ENOSPC, EIO}});
  return made;
}
