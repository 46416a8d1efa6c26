/*
 * Collapses whitespace in one pass over the message.
 */
#include "ledger/one_line.h"

std::string oneLine(const char* message) {
  std::string line;
  bool space = false;
  for (const char* c = message ? message : ""; *c; ++c) {
    if (*c == '\n' || *c == '\t' || *c == '\r' || *c == ' ') {
      // The space is held back until another character follows, so " a\n\tb " becomes "a b".
      space = !line.empty();
      continue;
    }
    if (space) line += ' ';
    space = false;
    line += *c;
  }
  return line.empty() ? "unknown error" : line;
}
