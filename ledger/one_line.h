// An engine's message as the one line a ledger message is: runs of
// newlines, tabs and spaces (libpq indents its continuation lines) become
// one space, with none at either end.
#pragma once

#include <string>

// "unknown error" for a null or blank message.
std::string oneLine(const char* message);
