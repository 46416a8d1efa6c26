/*
 * Works out the least bytes that turn one terminal picture into another, given the lengths of a
 * terminal's control strings. terminalCostsOf fills a table of those lengths from terminfo, with
 * kLacking where the entry has no such string. leastUpdateBytes then goes through the changed
 * cells in reading order, keeps the cheapest total for each cursor position, and prices its moves
 * from that table through moveBytes. Rows and columns count from 1 here, while the cell arrays and
 * the terminfo parameters count from 0.
 */
#include "bench/least_update.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

namespace {

// The length of a terminfo string without its padding delays ("$<5>");
// kLacking when the entry lacks it.
int lengthOf(const char* text) {
  // tigetstr gives a null pointer for an absent string and -1 for a name that is no string
  // capability.
  if (!text || text == reinterpret_cast<const char*>(-1)) return kLacking;
  int length = 0;
  for (const char* c = text; *c; ++c) {
    // A "$<" with no closing ">" is no delay, and its characters are counted like the rest.
    const char* end = c[0] == '$' && c[1] == '<' ? std::strchr(c, '>') : nullptr;
    if (end)
      c = end;
    else
      ++length;
  }
  return length > 0 ? length : kLacking;
}

template <typename... Arguments>
int lengthWith(const char* name, Arguments... arguments) {
  // The pattern is checked before tiparm, which needs a real string to fill in.
  const char* pattern = tigetstr(name);
  if (!pattern || pattern == reinterpret_cast<const char*>(-1)) return kLacking;
  return lengthOf(tiparm(pattern, arguments...));
}

// A lacking string stays at kLacking however often it would be repeated, so the product cannot
// grow past the mark.
int times(int cost, int count) { return cost >= kLacking ? kLacking : cost * count; }

int glyphBytes(const Glyph& glyph) { return glyph.size; }

const Glyph kBlank;

// Takes the cheapest of an absolute column, repeated single steps, one counted move, and a
// carriage return followed by a move right from column 1. Ways that need a lacking string cost at
// least kLacking and lose to any real one.
int horizontal(const TerminalCosts& t, int from, int to) {
  if (from == to) return 0;
  int best = t.toColumn[to];
  if (to < from) best = std::min({best, times(t.left1, from - to), t.left[from - to]});
  if (to > from) best = std::min({best, times(t.right1, to - from), t.right[to - from]});
  const int along = to == 1 ? 0 : std::min(times(t.right1, to - 1), t.right[to - 1]);
  return std::min(best, t.carriageReturn + along);
}

// Single steps down are not tried here; moveBytes prices line feeds together with their carriage
// return.
int vertical(const TerminalCosts& t, int from, int to) {
  if (from == to) return 0;
  int best = t.toRow[to];
  if (to < from) best = std::min({best, times(t.up1, from - to), t.up[from - to]});
  if (to > from) best = std::min(best, t.down[to - from]);
  return best;
}

struct Cursor {
  int row;
  int column;  // 81: waiting to wrap after column 80
  // An order over both fields is what lets a cursor be the key of a map.
  bool operator<(const Cursor& other) const {
    return std::pair(row, column) < std::pair(other.row, other.column);
  }
};

int moveBytes(const TerminalCosts& t, Cursor from, Cursor to) {
  // A cursor waiting to wrap still stands on column 80, so relative moves start from there.
  const int fromColumn = std::min(from.column, kModelColumns);
  if (from.row == to.row && from.column == to.column) return 0;
  int best = t.moveTo[to.row][to.column];
  if (to.row == 1 && to.column == 1) best = std::min(best, t.home);
  best = std::min(best, vertical(t, from.row, to.row) + horizontal(t, fromColumn, to.column));
  // Going from row 3 to column 1 of row 5 this way costs 4 bytes.
  if (to.row > from.row)  // CR LF per row, then along the row
    best = std::min(best, 2 * (to.row - from.row) + horizontal(t, 1, to.column));
  return best;
}

struct Target {
  int row;
  int column;
};

}  // namespace

bool terminalCostsOf(const std::string& name, TerminalCosts& t) {
  int status = 0;
  // With a status pointer given, setupterm reports an unknown name by its result instead of ending
  // the program.
  if (setupterm(name.c_str(), STDERR_FILENO, &status) != OK) return false;
  // Index 0 stays lacking, as positions start at 1. moveTo[5][10] asks for cup with 4 and 9, which
  // an xterm turns into ESC[5;10H, 7 bytes.
  for (int r = 0; r <= kModelRows; ++r)
    for (int c = 0; c <= kModelColumns; ++c)
      t.moveTo[r][c] = r > 0 && c > 0 ? lengthWith("cup", r - 1, c - 1) : kLacking;
  for (int n = 0; n <= kModelColumns; ++n) {
    t.toColumn[n] = n > 0 ? lengthWith("hpa", n - 1) : kLacking;
    t.right[n] = n > 0 ? lengthWith("cuf", n) : kLacking;
    t.left[n] = n > 0 ? lengthWith("cub", n) : kLacking;
    t.eraseCharacters[n] = n > 0 ? lengthWith("ech", n) : kLacking;
  }
  for (int n = 0; n <= kModelRows; ++n) {
    t.toRow[n] = n > 0 ? lengthWith("vpa", n - 1) : kLacking;
    t.up[n] = n > 0 ? lengthWith("cuu", n) : kLacking;
    t.down[n] = n > 0 ? lengthWith("cud", n) : kLacking;
  }
  t.home = lengthOf(tigetstr("home"));
  t.right1 = lengthOf(tigetstr("cuf1"));
  t.left1 = lengthOf(tigetstr("cub1"));
  t.up1 = lengthOf(tigetstr("cuu1"));
  t.carriageReturn = lengthOf(tigetstr("cr"));
  t.eraseLine = lengthOf(tigetstr("el"));
  t.showCursor = lengthOf(tigetstr("cnorm"));
  t.hideCursor = lengthOf(tigetstr("civis"));
  // The table holds only lengths, so the entry can be released before the next terminal is set up.
  del_curterm(cur_term);
  return true;
}

// A search over the changed cells: best[i] feeds later entries only, so one forward pass settles
// each total. Equal pictures leave no targets, and only the final cursor move and visibility can
// cost anything.
int leastUpdateBytes(const TerminalCosts& t, const TerminalState& before,
                     const TerminalState& after) {
  std::vector<Target> targets;
  for (int r = 1; r <= kModelRows; ++r)
    for (int c = 1; c <= kModelColumns; ++c)
      if (!(before.cells[r - 1][c - 1] == after.cells[r - 1][c - 1])) targets.push_back({r, c});
  const auto glyph = [&](int r, int c) -> const Glyph& { return after.cells[r - 1][c - 1]; };

  // best[i]: for each cursor position, the least bytes that leave targets
  // 0..i-1 written with the cursor there.
  std::vector<std::map<Cursor, int>> best(targets.size() + 1);
  best[0][{before.row, before.pendingWrap ? kModelColumns + 1 : before.column}] = 0;
  // Drops totals that rest on a lacking string and keeps the cheaper of two ways to the same
  // position.
  const auto offer = [&](std::size_t i, Cursor at, int bytes) {
    if (bytes >= kLacking) return;
    auto [place, fresh] = best[i].try_emplace(at, bytes);
    if (!fresh && bytes < place->second) place->second = bytes;
  };
  for (std::size_t i = 0; i < targets.size(); ++i) {
    const Target x = targets[i];
    // The least bytes to stand on target i, by a move or by writing the gap.
    int reach = INT_MAX;
    for (const auto& [cursor, bytes] : best[i]) {
      int move = moveBytes(t, cursor, {x.row, x.column});
      // Rewriting the cells between is harmless, as it writes what the new picture shows there.
      // With the cursor on column 6 and the target on 7, it costs just the glyph in column 6.
      if (cursor.row == x.row && cursor.column <= x.column) {
        int gap = 0;
        for (int c = cursor.column; c < x.column; ++c) gap += glyphBytes(glyph(x.row, c));
        move = std::min(move, gap);
      }
      reach = std::min(reach, bytes + move);
    }
    if (reach >= kLacking) continue;
    const Cursor here{x.row, x.column};
    const Glyph& first = glyph(x.row, x.column);
    // Write the glyph.
    offer(i + 1, {x.row, x.column + 1}, reach + glyphBytes(first));
    // Erase characters, each reaching as far as its blanks allow along
    // this row.
    bool allBlank = first == kBlank;
    // Erasing leaves the cursor in place, so the new position is still here. The unchanged cells
    // between targets must be blank too, since they are wiped as well: targets in columns 10 and
    // 14 need an erase of 5.
    for (std::size_t j = i; j < targets.size() && targets[j].row == x.row && allBlank; ++j) {
      for (int c = (j == i ? x.column : targets[j - 1].column + 1); c <= targets[j].column; ++c)
        allBlank = allBlank && glyph(x.row, c) == kBlank;
      if (allBlank) offer(j + 1, here, reach + t.eraseCharacters[targets[j].column - x.column + 1]);
    }
    // Erase to the end of the line, then write the glyphs the line still
    // shows further right, each gap moved over or written as blanks.
    if (t.eraseLine < kLacking) {
      // After the erase and the rewriting, the whole rest of the row is right, so j passes over
      // each target left in it.
      std::size_t j = i;
      while (j < targets.size() && targets[j].row == x.row) ++j;
      int bytes = reach + t.eraseLine;
      Cursor at = here;
      for (int c = x.column; c <= kModelColumns; ++c) {
        if (glyph(x.row, c) == kBlank) continue;
        const int blanks = (c - at.column) * glyphBytes(kBlank);
        bytes += std::min(blanks, moveBytes(t, at, {x.row, c})) + glyphBytes(glyph(x.row, c));
        at = {x.row, c + 1};
      }
      offer(j, at, bytes);
    }
  }
  int least = INT_MAX;
  for (const auto& [cursor, bytes] : best[targets.size()]) {
    // Where a hidden cursor ends up does not show, so no move is charged for it.
    const int end = after.cursorVisible ? moveBytes(t, cursor, {after.row, after.column}) : 0;
    least = std::min(least, bytes + end);
  }
  if (before.cursorVisible != after.cursorVisible)
    least += after.cursorVisible ? t.showCursor : t.hideCursor;
  return least;
}
