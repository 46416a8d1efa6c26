// Whole-file replacement that never leaves a half-written file: the bytes go
// to a temporary file in the same directory, are flushed to disk, and the
// temporary file is renamed over the target, after which the directory is
// synced. On any failure the target keeps its previous content and the
// temporary file is removed. The file gets the permissions given, or with
// kKeepPermissions those of the file it replaces (0666 less the umask for a
// new one). The temporary file is owner-only until then, so nothing is ever
// readable by others that should not be. Signals that end the program
// (SIGINT, SIGTERM, SIGHUP, SIGQUIT) are held back while it works.
#pragma once

#include <cstddef>

constexpr int kKeepPermissions = -1;

// The target is a name in the current directory.
bool replaceFileAtomically(const char* name, const unsigned char* bytes, std::size_t count,
                           int permissions = kKeepPermissions);
