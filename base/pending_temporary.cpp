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

PendingSlot slots[kPendingSlots];
bool exitHookInstalled = false;

void removeAtExit() { removePendingTemporary(); }

}  // namespace

int keepPendingTemporary(const char* name) {
  const std::size_t length = std::strlen(name);
  if (length >= sizeof slots[0].name) return kNoPendingSlot;
  if (!exitHookInstalled) exitHookInstalled = std::atexit(removeAtExit) == 0;
  for (int i = 0; i < kPendingSlots; ++i) {
    if (slots[i].kept) continue;
    std::memcpy(slots[i].name, name, length + 1);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    slots[i].kept = 1;
    return i;
  }
  return kNoPendingSlot;
}

void releasePendingTemporary(int slot) {
  if (slot < 0 || slot >= kPendingSlots) return;
  slots[slot].kept = 0;
  std::atomic_signal_fence(std::memory_order_seq_cst);
}

void removePendingTemporary() {
  const int savedErrno = errno;
  for (PendingSlot& slot : slots) {
    if (!slot.kept) continue;
    ::unlink(slot.name);
    slot.kept = 0;
  }
  errno = savedErrno;
}
