// The command line of payrota-tool, parsed with CLI11:
//   payrota-tool [--store DIR | -C DIR] COMMAND ...
// with the commands export (employees, hours, schedule, departments),
// calendar, archive, check and ledger (tool/ledger_command_line.h). --help (on the tool and on
// every command) and --version print to out and give 0; a usage error is one line on err and 2. The
// store is the current directory unless -C names another.
#pragma once

#include <ostream>

// Parses argv (argv[0] the program) and runs the command; gives the exit
// status.
int runTool(int argc, const char* const* argv, std::ostream& out, std::ostream& err);
