// Writes all of a buffer to a file descriptor, going on after partial
// writes and interruptions. False on an error or when nothing more can be
// written (a full disk, a file-size limit). Async-signal-safe: the
// terminal's signal handlers restore the screen with it.
#pragma once

#include <cstddef>

bool writeAll(int fd, const void* data, std::size_t count);

// writeAll into a file, with SIGXFSZ ignored while it runs: a file-size
// limit then fails the write (EFBIG) instead of killing the program half
// way through a file. Not for signal handlers.
bool writeAllToFile(int fd, const void* data, std::size_t count);
