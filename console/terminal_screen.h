// The full-screen side of the terminal backend (console/terminal.h): shows
// the in-memory screen (console/screen.h) on the terminal. ncursesw sets the
// terminal up, shows the small-terminal notice and gives it back; the
// screen is drawn with the terminal's own control strings
// (console/screen_update.h). Keys are read and decoded by the backend.
#pragma once

inline constexpr const char* kTerminalTooSmallNotice =
    "Payrota needs a terminal of at least 80 columns and 25 rows.";

// Takes over the terminal on standard output. False, with the terminal
// untouched, when it cannot be driven (e.g. an unknown TERM).
bool startFullScreen(bool utf8);
// Pushes the screen and the cursor (only what changed since the last push),
// or the notice when the terminal is smaller than 80x25.
void showFullScreen();
// Whether the terminal is too small for the screen at the moment.
bool fullScreenTooSmall();
// Learns the terminal's new size; the next show clears the terminal and
// paints everything again.
void noteTerminalResized();
// Gives the terminal back to line mode and frees ncurses.
void stopFullScreen();
