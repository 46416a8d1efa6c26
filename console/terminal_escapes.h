// What the backend learns from terminfo once at start-up: whether TERM can
// be driven as a full screen, the escape strings a signal handler writes to
// leave it (so the handler only copies bytes), and the teletype's cursor
// switches.
#pragma once

#include <cstddef>

struct TerminalEscapes {
  bool termKnown;            // terminfo has an entry for TERM
  bool fullScreenPossible;   // TERM is known and can address the cursor
  char leaveFullScreen[64];  // exit_ca_mode: back from the alternate screen
  std::size_t leaveFullScreenLength;
  char showCursor[64];  // cursor_normal
  std::size_t showCursorLength;
  char hideCursor[64];  // cursor_invisible, for the teletype phase
  std::size_t hideCursorLength;
};

// Empty strings when TERM is unknown or lacks the capability.
TerminalEscapes lookUpTerminalEscapes();
