// Whole files for tests, read and written as raw bytes, and what a test asks
// of a directory entry. Names are paths as the caller gives them (relative
// to the current directory or absolute).
#pragma once

#include <string>
#include <vector>

// "" when the file cannot be read.
std::string readFileBytes(const std::string& name);
// Creates or truncates the file.
void writeFileBytes(const std::string& name, const std::string& bytes);
bool fileExists(const std::string& name);
// Permission bits of a file (st_mode & 0777), -1 if it does not exist.
int fileMode(const std::string& name);
// The names in a directory, sorted.
std::vector<std::string> directoryEntries(const std::string& directory = ".");
