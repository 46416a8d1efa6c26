// The name of the current directory, for the messages that tell the user
// which directory a program looked in.
#pragma once

#include <string>

// The absolute path of the current directory, or "." when the system cannot
// name it (it was removed, or its path is too long).
std::string currentDirectoryName();
