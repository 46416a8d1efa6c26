// The files the tool writes, never a store's data file: an export or a
// calendar replacing its target whole, and archive copies made new. Each
// file's bytes are flushed to disk before it counts as written. On failure
// why holds "cannot write <path>: <reason>".
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

// A regular file (or none) at path is replaced atomically by
// base/atomic_file.h: written under a temporary name beside it, flushed to
// disk, renamed over the old file, which stays as it was on a failure, and
// the directory synced; a new file is owner-only (it may hold wages), a
// replaced one keeps its mode. A symbolic link there is replaced the same
// way by an owner-only file, never written through, unless it leads to a
// character device or a FIFO (/dev/null, a terminal, a pipe), or to the
// file the program's own standard output or error is (/dev/stdout), which
// is written at the stream's place, never cut. A
// character device or FIFO itself is written through as it is; a
// directory, or a link to one, is an error.
bool replaceOutputFile(const std::string& path, const std::string& bytes, std::string& why);

// The same with the bytes made while they are written, so that no copy of
// the whole is held: produce calls the writer with each piece in order and
// gives false when the writer did (or to stop). A replaced file then stays
// as it was; a device or FIFO written through keeps what reached it.
using OutputWriter = std::function<bool(std::string_view)>;
using OutputProducer = std::function<bool(const OutputWriter&)>;
bool replaceOutputFileWith(const std::string& path, const OutputProducer& produce,
                           std::string& why);

// Makes a new owner-only file and flushes it to disk; an existing one of
// that name is an error. The calls go through base/fault_seam.h.
bool writeNewFile(const std::string& path, const void* bytes, std::size_t count, std::string& why);

// Creates an owner-only directory; false (with why) when it exists already
// or cannot be made.
bool makeNewDirectory(const std::string& path, std::string& why);

// Whether two stats name the same file.
inline bool sameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// "<path> exists already" when something has that name (a link
// included); true when nothing has.
bool nothingNamed(const std::string& path, std::string& why);

// The folder part of a path and the sync of a directory are base's
// (base/atomic_file.h: directoryOf, syncDirectory).
