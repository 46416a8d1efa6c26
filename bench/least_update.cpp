#include "bench/least_update.h"

#include <algorithm>
#include <climits>
#include <map>
#include <utility>
#include <vector>

namespace {

int digits(int n) {
  int count = 1;
  while (n >= 10) {
    n /= 10;
    ++count;
  }
  return count;
}

int glyphBytes(const Glyph& glyph) { return glyph.size; }

const Glyph kBlank;

// Bytes of "ESC [ n X" and the like: a sequence with one number.
int withNumber(int n) { return 3 + digits(n); }

int horizontal(int from, int to) {
  if (from == to) return 0;
  int best = withNumber(to);                                                       // hpa
  if (to < from) best = std::min({best, from - to, withNumber(from - to)});        // cub1, cub
  if (to > from) best = std::min({best, 3 * (to - from), withNumber(to - from)});  // cuf1, cuf
  best = std::min(best, 1 + (to == 1 ? 0 : std::min(3 * (to - 1), withNumber(to - 1))));  // cr
  return best;
}

int vertical(int from, int to) {
  if (from == to) return 0;
  int best = withNumber(to);                                                               // vpa
  if (to < from) best = std::min(best, std::min(3 * (from - to), withNumber(from - to)));  // cuu
  if (to > from) best = std::min(best, withNumber(to - from));                             // cud
  return best;
}

struct Cursor {
  int row;
  int column;  // 81: waiting to wrap after column 80
  bool operator<(const Cursor& other) const {
    return std::pair(row, column) < std::pair(other.row, other.column);
  }
};

int moveBytes(Cursor from, Cursor to) {
  const int fromColumn = std::min(from.column, kModelColumns);
  if (from.row == to.row && from.column == to.column) return 0;
  int best = 4 + digits(to.row) + digits(to.column);  // cup
  if (to.row == 1 && to.column == 1) best = 3;        // home
  best = std::min(best, vertical(from.row, to.row) + horizontal(fromColumn, to.column));
  if (to.row > from.row)  // CR LF per row, then along the row
    best = std::min(best, 2 * (to.row - from.row) + horizontal(1, to.column));
  return best;
}

struct Target {
  int row;
  int column;
};

}  // namespace

int changedCells(const TerminalState& before, const TerminalState& after) {
  int changed = 0;
  for (int r = 0; r < kModelRows; ++r)
    for (int c = 0; c < kModelColumns; ++c) changed += !(before.cells[r][c] == after.cells[r][c]);
  return changed;
}

int leastUpdateBytes(const TerminalState& before, const TerminalState& after) {
  std::vector<Target> targets;
  for (int r = 1; r <= kModelRows; ++r)
    for (int c = 1; c <= kModelColumns; ++c)
      if (!(before.cells[r - 1][c - 1] == after.cells[r - 1][c - 1])) targets.push_back({r, c});
  const auto glyph = [&](int r, int c) -> const Glyph& { return after.cells[r - 1][c - 1]; };

  // best[i]: for each cursor position, the least bytes that leave targets
  // 0..i-1 written with the cursor there.
  std::vector<std::map<Cursor, int>> best(targets.size() + 1);
  best[0][{before.row, before.pendingWrap ? kModelColumns + 1 : before.column}] = 0;
  const auto offer = [&](std::size_t i, Cursor at, int bytes) {
    auto [place, fresh] = best[i].try_emplace(at, bytes);
    if (!fresh && bytes < place->second) place->second = bytes;
  };
  for (std::size_t i = 0; i < targets.size(); ++i) {
    const Target t = targets[i];
    // The least bytes to stand on target i, by a move or by writing the gap.
    int reach = INT_MAX;
    for (const auto& [cursor, bytes] : best[i]) {
      int move = moveBytes(cursor, {t.row, t.column});
      if (cursor.row == t.row && cursor.column <= t.column) {
        int gap = 0;
        for (int c = cursor.column; c < t.column; ++c) gap += glyphBytes(glyph(t.row, c));
        move = std::min(move, gap);
      }
      reach = std::min(reach, bytes + move);
    }
    const Cursor here{t.row, t.column};
    const Glyph& first = glyph(t.row, t.column);
    // Write the glyph.
    offer(i + 1, {t.row, t.column + 1}, reach + glyphBytes(first));
    // Erase characters, or erase to the end of the line, each reaching as
    // far as its blanks allow along this row.
    bool allBlank = first == kBlank;
    for (std::size_t j = i; j < targets.size() && targets[j].row == t.row && allBlank; ++j) {
      for (int c = (j == i ? t.column : targets[j - 1].column + 1); c <= targets[j].column; ++c)
        allBlank = allBlank && glyph(t.row, c) == kBlank;
      if (allBlank) offer(j + 1, here, reach + withNumber(targets[j].column - t.column + 1));
    }
    bool restBlank = true;
    for (int c = t.column; c <= kModelColumns; ++c)
      restBlank = restBlank && glyph(t.row, c) == kBlank;
    if (restBlank) {
      std::size_t j = i;
      while (j < targets.size() && targets[j].row == t.row) ++j;
      offer(j, here, reach + 3);
    }
  }
  int least = INT_MAX;
  for (const auto& [cursor, bytes] : best[targets.size()]) {
    const int end = after.cursorVisible ? moveBytes(cursor, {after.row, after.column}) : 0;
    least = std::min(least, bytes + end);
  }
  if (before.cursorVisible != after.cursorVisible) least += after.cursorVisible ? 13 : 6;
  return least;
}
