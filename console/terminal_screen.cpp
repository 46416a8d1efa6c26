#define NCURSES_WIDECHAR 1
#include "console/terminal_screen.h"

#include <curses.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdio>

#include "base/write_all.h"
#include "console/screen.h"
#include "console/screen_update.h"
#include "console/terminfo_controls.h"

namespace {

void send(const std::string& bytes) { writeAll(STDOUT_FILENO, bytes.data(), bytes.size()); }

}  // namespace

// ncurses sets the terminal up and shows the notice of a small terminal;
// the screen itself is drawn by screenUpdate with the terminal's control
// strings, which sends fewer bytes than ncurses' own optimiser.
bool TerminalScreen::start(bool utf8) {
  if (terminal_) return true;
  std::fflush(stdout);
  terminal_ = newterm(nullptr, stdout, stdin);
  if (!terminal_) return false;
  set_term(terminal_);
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, FALSE);  // keys stay raw bytes for the backend's decoder
  typeahead(-1);          // a pending key must not cut a screen update short
  leaveok(stdscr, FALSE);
  // ncurses' first update puts the terminal into full-screen mode.
  erase();
  refresh();
  controls_ = terminfoControls(utf8);
  costs_ = std::make_unique<ControlCosts>(costsOf(controls_));
  shown_ = ShownTerminal{};
  return true;
}

bool TerminalScreen::tooSmall() const {
  // (term.h takes the names rows and columns for its own.)
  int height = 0;
  int width = 0;
  getmaxyx(stdscr, height, width);
  return height < kScreenRows || width < kScreenColumns;
}

void TerminalScreen::show() {
  if (!terminal_) return;
  if (tooSmall()) {
    erase();
    mvaddstr(0, 0, kTerminalTooSmallNotice);
    clearok(curscr, TRUE);
    refresh();
    send(controls_.hideCursor);
    shown_ = ShownTerminal{};
    return;
  }
  send(screenUpdate(controls_, *costs_, shown_, currentPicture()));
}

void TerminalScreen::noteResized() {
  if (!terminal_) return;
  struct winsize size {};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return;
  resizeterm(size.ws_row, size.ws_col);
  erase();
  clearok(curscr, TRUE);
  shown_ = ShownTerminal{};
}

void TerminalScreen::stop() {
  if (!terminal_) return;
  // ncurses has not drawn since the notice or the start: it learns where the
  // cursor is, so that endwin leaves it on the last row as it should.
  mvcur(-1, -1, LINES - 1, 0);
  curs_set(1);
  endwin();
  delscreen(terminal_);
  terminal_ = nullptr;
}
