// The bytes that bring a terminal from the picture it shows to the next one,
// as few as its control strings allow. The terminal backend
// (console/terminal_screen.cpp) sends them before every key wait.
//
// Changed cells are written in reading order. Between two of them the
// cursor either moves (the cheapest of the absolute and relative moves the
// terminal has) or the cells in between are written again as they are; a
// run of blanks may be erased (ech, or el up to the end of the line), and
// the rest of a line may be erased with el and what it still shows written
// again, where that is shorter than writing blanks (terminals without ech).
// A run of one glyph is written glyph by glyph: many terminals that answer to a
// name whose entry lists rep do not carry it out, so it is never sent.
// After a glyph in the last column the cursor's place is taken as unknown,
// and the last cell of the screen is written only where that cannot
// scroll. A shown cursor ends where the screen has it; a hidden one stays
// wherever the drawing left it.
#pragma once

#include <functional>
#include <string>

#include "console/screen.h"

// The terminal's control strings. Each gives "" when the terminal lacks the
// capability; rows and columns count from 1. moveTo is required.
struct TerminalControls {
  std::function<std::string(int row, int column)> moveTo;       // cup
  std::function<std::string(int column)> toColumn;              // hpa
  std::function<std::string(int row)> toRow;                    // vpa
  std::function<std::string(int count)> right, left, up, down;  // cuf cub cuu cud
  std::string right1, left1, up1;                               // cuf1 cub1 cuu1
  std::string carriageReturn;                                   // cr
  std::function<std::string(int count)> eraseCharacters;        // ech
  std::string eraseLine;                                        // el
  std::string clearScreen;                                      // clear: blank, cursor home
  std::string showCursor, hideCursor;                           // cnorm civis
  // Writing the last cell of the screen scrolls it (am without xenl), unless
  // automatic margins are turned off around it (rmam, smam).
  bool lastCellScrolls = false;
  std::string marginsOff, marginsOn;
  // The bytes that show a code-page-437 screen byte.
  std::function<std::string(unsigned char byte)> glyph;
};

// The lengths of the control strings for every argument a screen can need,
// worked out once per terminal; kNoWay for what the terminal lacks. The
// strings themselves and the cheapest relative moves are worked out with
// them, so that an update calls no control function and formats nothing.
inline constexpr int kNoWay = 1 << 20;
struct ControlCosts {
  int moveTo[kScreenRows + 1][kScreenColumns + 1];
  int toColumn[kScreenColumns + 1];
  int toRow[kScreenRows + 1];
  int right[kScreenColumns + 1];
  int left[kScreenColumns + 1];
  int up[kScreenRows + 1];
  int down[kScreenRows + 1];
  int right1, left1, up1, carriageReturn;
  int eraseCharacters[kScreenColumns + 1];
  // Whether ech can erase every count of characters, and the shortest and
  // the longest of its control strings.
  bool eraseEveryCount;
  int eraseShortest, eraseLongest;
  int eraseLine;
  int lastCell;  // added to the glyph of the last cell
  int glyph[256];
  // The bytes of each glyph of at most kGlyphSlot bytes, padded with zeros.
  static constexpr int kGlyphSlot = 8;
  char glyphBytes[256][kGlyphSlot];

  // The cheapest relative move from one row to another and from one column
  // to another: its cost and its kind (screen_update.cpp numbers them).
  struct Part {
    int cost;
    int kind;
  };
  Part vertical[kScreenRows + 1][kScreenRows + 1];
  Part horizontal[kScreenColumns + 1][kScreenColumns + 1];

  // The strings, indexed as the lengths above.
  struct Texts {
    std::string moveTo[kScreenRows + 1][kScreenColumns + 1];
    std::string toColumn[kScreenColumns + 1];
    std::string toRow[kScreenRows + 1];
    std::string right[kScreenColumns + 1];
    std::string left[kScreenColumns + 1];
    std::string up[kScreenRows + 1];
    std::string down[kScreenRows + 1];
    std::string eraseCharacters[kScreenColumns + 1];
    std::string glyph[256];
  } texts;
};

ControlCosts costsOf(const TerminalControls& controls);

// What the terminal shows, as far as it is known.
struct ShownTerminal {
  bool known = false;  // false: the next update clears the screen first
  unsigned char cells[kScreenRows][kScreenColumns] = {};
  bool cursorKnown = false;
  int cursorRow = 1;
  int cursorColumn = 1;
  int cursorShown = -1;  // 1 shown, 0 hidden, -1 unknown
};

// What the terminal is to show.
struct TerminalPicture {
  unsigned char cells[kScreenRows][kScreenColumns];
  int cursorRow;
  int cursorColumn;
  bool cursorShown;
};

// The console screen (console/screen.h) as a picture.
TerminalPicture currentPicture();

// The bytes that turn shown into next; shown describes next afterwards (but
// for a last cell that could not be written, and the cursor where the
// drawing left it).
std::string screenUpdate(const TerminalControls& controls, const ControlCosts& costs,
                         ShownTerminal& shown, const TerminalPicture& next);
