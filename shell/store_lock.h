// One run of the main program per store: an advisory lock (flock) on the
// current directory, taken before any file of the store is read and held
// until the program ends, when the system drops it. Another run in the
// same directory is refused; runs in other directories never meet. A
// directory that cannot be opened for reading can be neither locked nor
// synced after a save, so the run is refused there too.
#pragma once

#include <string>

inline constexpr const char* kStoreInUseMessage = "Payrota is already running in this directory.\n";

enum class StoreLock {
  kHeld,        // held for the rest of the run; also on a file system without flock,
                // where the store is worked on unlocked
  kInUse,       // another run holds it
  kUnopenable,  // the directory cannot be opened for reading; errno tells why
};

// Takes the lock for the rest of the run (a lock this process took before,
// on any directory, is given up first).
StoreLock takeStoreLock();
// takeStoreLock() == StoreLock::kHeld: for a caller that only needs the
// store held, as a running main program holds it.
bool lockStore();

// The line for standard error, with its line end, that refuses a directory
// that open failed on with errorNumber:
//   payrota: cannot lock the store directory /srv/shop: Permission denied
std::string unopenableStoreLine(int errorNumber);
