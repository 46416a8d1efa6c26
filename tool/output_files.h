// The files the tool writes, never a store's data file: an export or a
// calendar replacing its target whole, and archive copies made new. Each
// file's bytes are flushed to disk before it counts as written. On failure
// why holds "cannot write <path>: <reason>".
#pragma once

#include <cstddef>
#include <string>

// A regular file (or none) at path is replaced atomically by
// base/atomic_file.h: flushed to disk, renamed over the old file, which
// stays as it was on a failure; a new file is owner-only (it may hold
// wages), a replaced one keeps its mode. Anything else in the path's place
// (a device such as /dev/stdout, a FIFO, a link) is written through as it
// is, never replaced.
bool replaceOutputFile(const std::string& path, const std::string& bytes, std::string& why);

// Makes a new owner-only file and flushes it to disk; an existing one of
// that name is an error.
bool writeNewFile(const std::string& path, const void* bytes, std::size_t count,
                  std::string& why);

// Creates an owner-only directory; false (with why) when it exists already
// or cannot be made.
bool makeNewDirectory(const std::string& path, std::string& why);

// The folder part of a path and the sync of a directory are base's
// (base/atomic_file.h: directoryOf, syncDirectory).
