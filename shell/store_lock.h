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

// The lock as its holder keeps it: the descriptor of the locked
// directory, -1 while it holds none. The lock lasts as long as the
// descriptor is open: until the holder goes out of scope, or, for the main
// program, which ends through exit with its holder in scope, until the
// process ends.
struct StoreLockHolder {
  StoreLockHolder() = default;
  StoreLockHolder(const StoreLockHolder&) = delete;
  StoreLockHolder& operator=(const StoreLockHolder&) = delete;
  ~StoreLockHolder();

  int directory = -1;
};

// Takes the lock on the current directory into the holder (a lock it held
// before, on any directory, is given up first).
StoreLock takeStoreLock(StoreLockHolder* holder);
// takeStoreLock(holder) == StoreLock::kHeld: for a caller that only needs
// the store held, as a running main program holds it.
bool lockStore(StoreLockHolder* holder);

// The line for standard error, with its line end, that refuses a directory
// that open failed on with errorNumber:
//   payrota: cannot lock the store directory /srv/shop: Permission denied
std::string unopenableStoreLine(int errorNumber);
