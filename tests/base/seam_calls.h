// Every kind of call of the fault seam with how often it was made since
// the faults were last cleared: taken after one clean run of an operation,
// it lists each call a test can then make fail in turn.
#pragma once

#include <vector>

#include "base/fault_seam.h"

struct SeamCalls {
  SystemCall kind;
  int calls;
};

inline std::vector<SeamCalls> seamCallsMade() {
  std::vector<SeamCalls> made;
  for (SystemCall kind : {SystemCall::kCreate, SystemCall::kWrite, SystemCall::kFsync,
                          SystemCall::kClose, SystemCall::kRename, SystemCall::kDirectorySync})
    made.push_back({kind, systemCallsMade(kind)});
  return made;
}
