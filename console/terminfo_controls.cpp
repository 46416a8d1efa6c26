/*
 * Turns the current terminfo entry into a TerminalControls: fixed strings are copied at once,
 * while those that take numbers become closures that fill in their own copy of the pattern.
 * terminfoControlsOf wraps this in loading and freeing an entry by name. Rows and columns passed
 * to the closures count from 1.
 */
#include "console/terminfo_controls.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "text/cp437.h"

namespace {

// A terminfo string without its padding delays ("$<5>"), which only tputs
// would honour; "" when the terminal lacks it.
std::string withoutPadding(const char* text) {
  std::string out;
  // tigetstr gives null for an absent capability and -1 for a name that is no string capability.
  if (!text || text == reinterpret_cast<const char*>(-1)) return out;
  for (const char* c = text; *c; ++c) {
    // An opening without a closing ">" is kept as plain text.
    const char* end = c[0] == '$' && c[1] == '<' ? std::strchr(c, '>') : nullptr;
    if (end)
      c = end;
    else
      out += *c;
  }
  return out;
}

std::string capability(const char* name) { return withoutPadding(tigetstr(name)); }

bool has(const char* name) {
  const char* text = tigetstr(name);
  return text && text != reinterpret_cast<const char*>(-1);
}

// A capability with one number: n as given (counts) or less one (terminfo
// counts rows and columns from 0).
std::function<std::string(int)> withNumber(const char* name, int less) {
  // An empty function stands for a missing capability; calling one throws, so it must be tested
  // first.
  if (!has(name)) return nullptr;
  const std::string pattern = tigetstr(name);
  return [pattern, less](int n) { return withoutPadding(tiparm(pattern.c_str(), n - less)); };
}

}  // namespace

TerminalControls terminfoControls(bool utf8) {
  TerminalControls t;
  const std::string cup = tigetstr("cup");
  t.moveTo = [cup](int row, int column) {
    return withoutPadding(tiparm(cup.c_str(), row - 1, column - 1));
  };
  t.toColumn = withNumber("hpa", 1);
  t.toRow = withNumber("vpa", 1);
  t.right = withNumber("cuf", 0);
  t.left = withNumber("cub", 0);
  t.up = withNumber("cuu", 0);
  t.down = withNumber("cud", 0);
  t.right1 = capability("cuf1");
  t.left1 = capability("cub1");
  t.up1 = capability("cuu1");
  t.carriageReturn = capability("cr");
  t.eraseCharacters = withNumber("ech", 0);
  t.eraseLine = capability("el");
  t.clearScreen = capability("clear");
  t.showCursor = capability("cnorm");
  t.hideCursor = capability("civis");
  // With am but no xenl the cursor wraps as soon as the last column is written, so filling the
  // bottom right cell scrolls the screen.
  t.lastCellScrolls = tigetflag("am") == 1 && tigetflag("xenl") != 1;
  t.marginsOff = capability("rmam");
  t.marginsOn = capability("smam");
  if (utf8)
    t.glyph = [](unsigned char byte) { return cp437ToUtf8(byte); };
  else
    t.glyph = [](unsigned char byte) { return std::string(1, cp437ToAscii(byte)); };
  return t;
}

bool terminfoControlsOf(const char* name, bool utf8, TerminalControls& controls) {
  int status = 0;
  // Given a status pointer, setupterm returns an error instead of printing a message and ending
  // the program.
  if (setupterm(name, STDOUT_FILENO, &status) != OK) return false;
  const bool addressable = has("cup");
  if (addressable) controls = terminfoControls(utf8);
  del_curterm(cur_term);
  return addressable;
}
