// Whether the user's terminal can show the full screen of the main program
// and the installer: standard input and output are terminals, TERM is set,
// terminfo knows it and it can position the cursor. The password utility
// needs only a teletype and does not ask.
#pragma once

#include <string>

#include "console/terminal_escapes.h"

// Empty when the terminal can show the screen; otherwise one line, with
// its line end, naming the problem and what to do, for standard error:
//   payrota: TERM "dumb" cannot position the cursor; run payrota in a
//   terminal such as xterm or the Linux console
// With escapes, the escapes of TERM are stored there when the problem is
// none.
std::string terminalProblem(const char* programName, TerminalEscapes* escapes = nullptr);

// Prints terminalProblem on standard error and ends the program with exit
// status 1 when there is one, before any file of the store is touched and
// before the terminal's modes are. Called first in main. Gives the
// terminal's escapes, which installTerminalBackend then takes as they are
// instead of reading terminfo again.
TerminalEscapes requireFullScreenTerminal(const char* programName);
