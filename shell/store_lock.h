// One run of the main program per store: an advisory lock (flock) on the
// current directory, taken before any file of the store is read and held
// until the program ends, when the system drops it. Another run in the
// same directory is refused; runs in other directories never meet.
#pragma once

inline constexpr const char* kStoreInUseMessage = "Payrota is already running in this directory.\n";

// Takes the lock for the rest of the run (a lock this process took
// before, on any directory, is given up first). False when another run
// holds it. A directory that cannot be opened or locked for any other
// reason (a file system without flock) is worked on unlocked: true.
bool lockStore();
