// The temporary files that are open for writing right now, kept in a few
// fixed slots so that a way out which does not unwind the stack can still
// remove them. The break key (Ctrl-C) ends the program at once by raising
// SIGINT again: the terminal's break path, and any handler of a signal
// that kills the program, must call removePendingTemporary() just before,
// so that a report cut short at its sales prompt leaves no temporary file. The ways
// out that unwind (an exception) remove their temporaries in destructors;
// the ones through exit() get removePendingTemporary() as an exit hook.
//
// A name that does not fit a slot, or a fifth one open at once, is not
// kept: its file works as ever, only a break may then leave it behind (the
// next replacement of the same file removes it).
#pragma once

constexpr int kPendingSlots = 4;
constexpr int kPendingNameSize = 4096;
constexpr int kNoPendingSlot = -1;

// Keeps the name (as given, relative to the current directory or absolute)
// until released; the slot's number, or kNoPendingSlot.
int keepPendingTemporary(const char* name);
// Forgets the slot's name (kNoPendingSlot does nothing).
void releasePendingTemporary(int slot);

// Unlinks every kept name and forgets it. Async-signal-safe: it touches
// only the slots, unlink(2) and errno, which it leaves as it found it.
void removePendingTemporary();
