// The copy kept of a record file that was not a whole number of records,
// before a save replaces it: "<name>.damaged" beside it, a real copy of the
// bytes (not a link, so it has its own mode, 0600, and outlives the
// replaced file on any file system), created with O_CREAT | O_EXCL |
// O_NOFOLLOW so that nothing already of that name, a symbolic link
// included, is followed or overwritten, and synced (data and directory)
// before it counts as kept.
#pragma once

inline constexpr const char* kDamagedSuffix = ".damaged";

// True when the copy was made, when something of the copy's name exists
// already, or when the file itself is gone. False with errno set when the
// copy could not be made whole; then no copy is left behind.
bool keepDamagedCopy(const char* name);
