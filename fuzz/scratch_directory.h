// The scratch directory of a fuzz target and the files in it. The programs
// work on the current directory, so each target process makes one fresh
// directory (tests/support/scratch_directory.h), on a memory file system
// when there is one, enters it once and reuses it for every input; it is
// removed when the process ends normally.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Creates and enters the directory (once per process; later calls do
// nothing). name makes it recognisable.
void enterScratchDirectory(const char* name);
// The absolute path of the directory.
const std::string& scratchDirectory();

// Creates or replaces a regular file with exactly these bytes.
void writeScratchFile(const std::string& name, const void* bytes, std::size_t size);
void writeScratchFile(const std::string& name, const std::string& bytes);
// The whole file; false when it is not a readable regular file.
bool readScratchFile(const std::string& name, std::string* bytes);
bool isRegularFile(const std::string& name);
bool isDirectory(const std::string& name);
// Removes a file or an empty directory of that name, if there is one.
void removeScratchEntry(const std::string& name);
void makeScratchDirectory(const std::string& name);
