// The least bytes that bring a terminal from one picture to the next: the
// floor for what a screen update may send, worked out from the lengths of
// the control strings in the terminal's own terminfo entry.
//
// The update may use what the entry offers for plain text: glyphs (their
// UTF-8 bytes), the cursor moves (cup, home, hpa, vpa, the relative moves
// and their one-step forms, cr, and CR LF where the terminal's line
// discipline turns a line feed into both), erasing characters (ech) and to
// the end of the line (el, after which the line's glyphs further right may
// be written again), and showing or hiding the cursor (cnorm, civis). What
// the entry lacks is not used; repeating a glyph (rep) is never used: many
// terminals that answer to a name whose entry lists it do not carry it out.
// Changed cells are written in reading order; a gap between two changed
// cells is either moved over or written again with what it shows,
// whichever is shorter. Scrolling, line insertion, tabs and erasing to the
// start of the line or below are not counted: the keys measured never
// shift rows, and tab stops are the terminal's own state. When the cursor
// is shown afterwards, it must end where the new picture has it; a hidden
// one may end anywhere.
#pragma once

#include <string>

#include "bench/terminal_model.h"

// The lengths of a terminal's control strings for every argument a screen
// of the model needs; kLacking for what the entry lacks.
inline constexpr int kLacking = 1 << 20;
struct TerminalCosts {
  int moveTo[kModelRows + 1][kModelColumns + 1];  // cup
  int home;
  int toColumn[kModelColumns + 1];                        // hpa
  int toRow[kModelRows + 1];                              // vpa
  int right[kModelColumns + 1], left[kModelColumns + 1];  // cuf cub
  int up[kModelRows + 1], down[kModelRows + 1];           // cuu cud
  int right1, left1, up1, carriageReturn;                 // cuf1 cub1 cuu1 cr
  int eraseCharacters[kModelColumns + 1];                 // ech
  int eraseLine;                                          // el
  int showCursor, hideCursor;                             // cnorm civis
};

// The costs of the terminfo entry of a terminal name; false when terminfo
// has no entry for it.
bool terminalCostsOf(const std::string& name, TerminalCosts& costs);

int leastUpdateBytes(const TerminalCosts& costs, const TerminalState& before,
                     const TerminalState& after);
