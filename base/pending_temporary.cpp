#include "base/pending_temporary.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

namespace {

// A slot's name is complete before `kept` is set and is not changed while
// it is set, so a signal handler that sees `kept` sees the whole name.
struct PendingSlot {
  volatile std::sig_atomic_t kept;
  char name[kPendingNameSize];
};

// The process's temporaries still to be removed, and whether the exit hook
// that removes them is installed.
struct PendingTemporaries {
  PendingSlot slots[kPendingSlots];
  bool exitHookInstalled;
};

// Constant-initialized, so a signal handler may reach it at any time
// without a guard.
PendingTemporaries& pendingTemporaries() {
  static constinit PendingTemporaries pending{};
  return pending;
}

void removeAtExit() { removePendingTemporary(); }

}  // namespace

int keepPendingTemporary(const char* name) {
  PendingTemporaries& pending = pendingTemporaries();
  const std::size_t length = std::strlen(name);
  if (length >= sizeof pending.slots[0].name) return kNoPendingSlot;
  if (!pending.exitHookInstalled) pending.exitHookInstalled = std::atexit(removeAtExit) == 0;
  for (PendingSlot& slot : pending.slots) {
    if (slot.kept) continue;
    std::memcpy(slot.name, name, length + 1);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    slot.kept = 1;
    return static_cast<int>(&slot - pending.slots);
  }
  return kNoPendingSlot;
}

void releasePendingTemporary(int slot) {
  if (slot < 0 || slot >= kPendingSlots) return;
  pendingTemporaries().slots[slot].kept = 0;
  std::atomic_signal_fence(std::memory_order_seq_cst);
}

void removePendingTemporary() {
  const int savedErrno = errno;
  for (PendingSlot& slot : pendingTemporaries().slots) {
    if (!slot.kept) continue;
    ::unlink(slot.name);
    slot.kept = 0;
  }
  errno = savedErrno;
}
