/*
 * Copies what the backend needs from TERM's terminfo entry into fixed buffers with their lengths,
 * then frees the entry, so the result does not depend on ncurses' memory.
 */
#include "console/terminal_escapes.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <cstring>

namespace {

// Copies a terminfo string without its padding delays ("$<5>"), which only
// tputs would honour; at most size - 1 bytes.
std::size_t copyWithoutPadding(const char* from, char* to, std::size_t size) {
  std::size_t length = 0;
  // tigetstr returns null for an absent capability and -1 for a name that is no string capability.
  if (!from || from == reinterpret_cast<const char*>(-1)) return 0;
  for (const char* c = from; *c && length + 1 < size; ++c) {
    if (c[0] == '$' && c[1] == '<') {
      const char* end = std::strchr(c, '>');
      if (end) {
        // The loop's increment then steps past the '>': "ab$<5>c" gives "abc", length 3. An
        // unclosed "$<" is copied as it is.
        c = end;
        continue;
      }
    }
    to[length++] = *c;
  }
  to[length] = 0;
  return length;
}

}  // namespace

TerminalEscapes lookUpTerminalEscapes() {
  TerminalEscapes escapes{};
  int status = 0;
  // With a status pointer setupterm returns on failure instead of ending the program.
  if (setupterm(nullptr, STDOUT_FILENO, &status) != OK) return escapes;
  escapes.termKnown = true;
  const char* cursorAddress = tigetstr("cup");
  escapes.fullScreenPossible = cursorAddress && cursorAddress != reinterpret_cast<const char*>(-1);
  escapes.leaveFullScreenLength = copyWithoutPadding(tigetstr("rmcup"), escapes.leaveFullScreen,
                                                     sizeof escapes.leaveFullScreen);
  escapes.showCursorLength =
      copyWithoutPadding(tigetstr("cnorm"), escapes.showCursor, sizeof escapes.showCursor);
  escapes.hideCursorLength =
      copyWithoutPadding(tigetstr("civis"), escapes.hideCursor, sizeof escapes.hideCursor);
  del_curterm(cur_term);
  return escapes;
}
