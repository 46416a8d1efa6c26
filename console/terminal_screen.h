// The full-screen side of the terminal backend (console/terminal.h): shows
// the in-memory screen (console/screen.h) on the terminal. ncursesw sets the
// terminal up, shows the small-terminal notice and gives it back; the
// screen is drawn with the terminal's own control strings
// (console/screen_update.h). Keys are read and decoded by the backend.
#pragma once

#include <memory>

#include "console/screen_update.h"

inline constexpr const char* kTerminalTooSmallNotice =
    "Payrota needs a terminal of at least 80 columns and 25 rows.";

struct screen;  // ncurses' SCREEN, declared as curses.h does

// The ncurses screen of the terminal and what the drawer knows of it: the
// control strings, their costs and what the terminal shows. The terminal
// backend owns the one instance; it is not copied.
class TerminalScreen {
 public:
  TerminalScreen() = default;
  TerminalScreen(const TerminalScreen&) = delete;
  TerminalScreen& operator=(const TerminalScreen&) = delete;

  // Takes over the terminal on standard output. False, with the terminal
  // untouched, when it cannot be driven (e.g. an unknown TERM).
  bool start(bool utf8);
  // Pushes the screen and the cursor (only what changed since the last
  // push), or the notice when the terminal is smaller than 80x25.
  void show();
  // Whether the terminal is too small for the screen at the moment.
  bool tooSmall() const;
  // Learns the terminal's new size; the next show clears the terminal and
  // paints everything again.
  void noteResized();
  // Gives the terminal back to line mode and frees ncurses.
  void stop();

 private:
  screen* terminal_ = nullptr;
  TerminalControls controls_;
  // Worked out by start, so that the teletype before the full screen (the
  // login) waits for none of these tables.
  std::unique_ptr<ControlCosts> costs_;
  ShownTerminal shown_;
};
