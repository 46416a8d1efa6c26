#define NCURSES_WIDECHAR 1
#include "console/terminal_screen.h"

#include <curses.h>
#include <sys/ioctl.h>
#include <term.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "base/write_all.h"
#include "console/cp437.h"
#include "console/screen.h"
#include "console/screen_update.h"

namespace {

SCREEN* terminalScreen = nullptr;

// ncurses sets the terminal up and shows the notice of a small terminal;
// the screen itself is drawn by screenUpdate with the terminal's control
// strings, which sends fewer bytes than ncurses' own optimiser.
TerminalControls controls;
ControlCosts costs;
ShownTerminal shown;

// A terminfo string without its padding delays ("$<5>"), which only tputs
// would honour; "" when the terminal lacks it.
std::string withoutPadding(const char* text) {
  std::string out;
  if (!text || text == reinterpret_cast<const char*>(-1)) return out;
  for (const char* c = text; *c; ++c) {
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
  if (!has(name)) return nullptr;
  const std::string pattern = tigetstr(name);
  return [pattern, less](int n) { return withoutPadding(tiparm(pattern.c_str(), n - less)); };
}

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
  if (has("rep")) {
    const std::string rep = tigetstr("rep");
    t.repeat = [rep](char glyph, int count) {
      return withoutPadding(tiparm(rep.c_str(), glyph, count));
    };
  }
  t.clearScreen = capability("clear");
  t.showCursor = capability("cnorm");
  t.hideCursor = capability("civis");
  t.lastCellScrolls = tigetflag("am") == 1 && tigetflag("xenl") != 1;
  t.marginsOff = capability("rmam");
  t.marginsOn = capability("smam");
  if (utf8)
    t.glyph = [](unsigned char byte) { return cp437ToUtf8(byte); };
  else
    t.glyph = [](unsigned char byte) { return std::string(1, cp437ToAscii(byte)); };
  return t;
}

void send(const std::string& bytes) { writeAll(STDOUT_FILENO, bytes.data(), bytes.size()); }

}  // namespace

bool startFullScreen(bool utf8) {
  if (terminalScreen) return true;
  std::fflush(stdout);
  terminalScreen = newterm(nullptr, stdout, stdin);
  if (!terminalScreen) return false;
  set_term(terminalScreen);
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
  controls = terminfoControls(utf8);
  costs = costsOf(controls);
  shown = ShownTerminal{};
  return true;
}

bool fullScreenTooSmall() {
  // (term.h takes the names rows and columns for its own.)
  int height = 0;
  int width = 0;
  getmaxyx(stdscr, height, width);
  return height < kScreenRows || width < kScreenColumns;
}

void showFullScreen() {
  if (!terminalScreen) return;
  if (fullScreenTooSmall()) {
    erase();
    mvaddstr(0, 0, kTerminalTooSmallNotice);
    clearok(curscr, TRUE);
    refresh();
    send(controls.hideCursor);
    shown = ShownTerminal{};
    return;
  }
  send(screenUpdate(controls, costs, shown, currentPicture()));
}

void noteTerminalResized() {
  if (!terminalScreen) return;
  struct winsize size {};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return;
  resizeterm(size.ws_row, size.ws_col);
  erase();
  clearok(curscr, TRUE);
  shown = ShownTerminal{};
}

void stopFullScreen() {
  if (!terminalScreen) return;
  // ncurses has not drawn since the notice or the start: it learns where the
  // cursor is, so that endwin leaves it on the last row as it should.
  mvcur(-1, -1, LINES - 1, 0);
  curs_set(1);
  endwin();
  delscreen(terminalScreen);
  terminalScreen = nullptr;
}
