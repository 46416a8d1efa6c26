#define NCURSES_WIDECHAR 1
#include "console/terminal_screen.h"

#include <curses.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdio>

#include "console/cp437.h"
#include "console/screen.h"

namespace {

SCREEN* terminalScreen = nullptr;
bool wideGlyphs = false;

void drawCell(int row, int column, unsigned char byte) {
  if (wideGlyphs) {
    const wchar_t text[2] = {static_cast<wchar_t>(cp437ToUnicode(byte)), 0};
    cchar_t cell;
    setcchar(&cell, text, A_NORMAL, 0, nullptr);
    mvadd_wch(row, column, &cell);
  } else {
    mvaddch(row, column, static_cast<chtype>(static_cast<unsigned char>(cp437ToAscii(byte))));
  }
}

}  // namespace

bool startFullScreen(bool utf8) {
  if (terminalScreen) return true;
  std::fflush(stdout);
  terminalScreen = newterm(nullptr, stdout, stdin);
  if (!terminalScreen) return false;
  set_term(terminalScreen);
  wideGlyphs = utf8;
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, FALSE);  // keys stay raw bytes for the backend's decoder
  typeahead(-1);          // a pending key must not cut a screen update short
  leaveok(stdscr, FALSE);
  erase();
  return true;
}

bool fullScreenTooSmall() {
  int rows = 0;
  int columns = 0;
  getmaxyx(stdscr, rows, columns);
  return rows < kScreenRows || columns < kScreenColumns;
}

void showFullScreen() {
  if (!terminalScreen) return;
  if (fullScreenTooSmall()) {
    erase();
    mvaddstr(0, 0, kTerminalTooSmallNotice);
    curs_set(0);
    refresh();
    return;
  }
  for (int row = 1; row <= kScreenRows; ++row)
    for (int column = 1; column <= kScreenColumns; ++column)
      drawCell(row - 1, column - 1, screenCell(row, column));
  move(cursorRow() - 1, cursorColumn() - 1);
  curs_set(cursorVisible() ? 1 : 0);
  refresh();
}

void noteTerminalResized() {
  if (!terminalScreen) return;
  struct winsize size {};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return;
  resizeterm(size.ws_row, size.ws_col);
  erase();
  clearok(curscr, TRUE);
}

void stopFullScreen() {
  if (!terminalScreen) return;
  curs_set(1);
  endwin();
  delscreen(terminalScreen);
  terminalScreen = nullptr;
}
