/*
 * Runs the start-up checks in a fixed order, the two standard streams, then TERM, then its
 * terminfo entry, and reports only the first that fails; the wrapper turns that text into exit
 * status 1.
 */
#include "console/terminal_check.h"

#include <unistd.h>

#include <cstdlib>

#include "base/write_all.h"
#include "console/terminal_escapes.h"

std::string terminalProblem(const char* programName, TerminalEscapes* escapes) {
  const std::string name = programName;
  const std::string inATerminal =
      "run " + name + " in a terminal such as xterm or the Linux console\n";
  if (isatty(STDIN_FILENO) != 1) return name + ": standard input is not a terminal; " + inATerminal;
  if (isatty(STDOUT_FILENO) != 1)
    return name + ": standard output is not a terminal; " + inATerminal;
  const char* term = std::getenv("TERM");
  // An empty TERM counts as unset.
  if (!term || !*term)
    return name + ": TERM is not set; set it to the terminal's type (such as xterm) or " +
           inATerminal;
  const std::string quoted = std::string("TERM \"") + term + "\"";
  const TerminalEscapes found = lookUpTerminalEscapes();
  // Tested before fullScreenPossible, which is false for an unknown TERM too and would wrongly
  // blame the cursor.
  if (!found.termKnown)
    return name + ": " + quoted + " is not known to terminfo; set TERM to the terminal's type or " +
           inATerminal;
  if (!found.fullScreenPossible)
    return name + ": " + quoted + " cannot position the cursor; " + inATerminal;
  // Reached only when no check failed, so on a problem the caller's object is left as it was.
  if (escapes) *escapes = found;
  return "";
}

TerminalEscapes requireFullScreenTerminal(const char* programName) {
  TerminalEscapes escapes{};
  const std::string problem = terminalProblem(programName, &escapes);
  if (problem.empty()) return escapes;
  writeAll(STDERR_FILENO, problem.data(), problem.size());
  std::exit(1);
}
