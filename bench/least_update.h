// The least bytes that bring an xterm from one picture to the next: the
// floor for what a screen update may send.
//
// The update may use what the xterm entry of terminfo offers for plain
// text: glyphs (their UTF-8 bytes), the cursor moves (cup, hpa, vpa, the
// relative moves, cr, backspace, and CR LF where the terminal's line
// discipline turns a line feed into both), erasing characters (ech) and to
// the end of the line (el), and showing or hiding the cursor (cnorm,
// civis). Repeating a glyph (rep) is left out: many terminals that answer
// to the name do not carry it out. Changed cells are written in reading
// order; a gap between two changed cells is either moved over or written
// again with what it shows, whichever is shorter. Scrolling and line
// insertion are not counted: the keys measured never shift rows. When the
// cursor is shown afterwards, it must end where the new picture has it; a
// hidden cursor may end anywhere.
#pragma once

#include "bench/terminal_model.h"

int leastUpdateBytes(const TerminalState& before, const TerminalState& after);

// The changed cells between two pictures.
int changedCells(const TerminalState& before, const TerminalState& after);
