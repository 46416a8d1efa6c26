// Whole-file replacement that never leaves a half-written file: the bytes go
// to a temporary file in the same directory, are flushed to disk, and the
// temporary file is renamed over the target, after which the directory is
// synced. On any failure the target keeps its previous content and the
// temporary file is removed. A new file gets the permissions a plain create
// would give (0666 less the umask); an existing file keeps its permissions.
#pragma once

#include <cstddef>

// The target is a name in the current directory.
bool replaceFileAtomically(const char* name, const unsigned char* bytes, std::size_t count);
