#include "console/screen_update.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

int lengthOf(const std::string& text) {
  return text.empty() ? kNoWay : static_cast<int>(text.size());
}

int times(int cost, int count) { return cost >= kNoWay ? kNoWay : cost * count; }

// A place on the screen (or just past its last column) fits in a byte a
// coordinate, which keeps the search's states small.
struct Cursor {
  bool known = false;
  unsigned char row = 0;
  unsigned char column = 0;
  Cursor() = default;
  Cursor(bool isKnown, int atRow, int atColumn)
      : known(isKnown),
        row(static_cast<unsigned char>(atRow)),
        column(static_cast<unsigned char>(atColumn)) {}
};

// A cursor move: the absolute address, or a vertical part and a horizontal
// part, each the cheapest of its kinds.
enum Vertical : unsigned char { kStayOnRow, kToRow, kUp, kUpEach, kDown, kVerticals };
enum Horizontal : unsigned char {
  kStayInColumn,
  kToColumn,
  kRight,
  kRightEach,
  kLeft,
  kLeftEach,
  kReturn,
  kReturnRight,
  kReturnRightEach,
  kHorizontals
};

struct Move {
  int cost;
  bool absolute;
  Vertical vertical;
  Horizontal horizontal;
};

int verticalCost(const ControlCosts& c, Vertical kind, int from, int to) {
  const int d = to - from;
  switch (kind) {
    case kStayOnRow:
      return d == 0 ? 0 : kNoWay;
    case kToRow:
      return c.toRow[to];
    case kUp:
      return d < 0 ? c.up[-d] : kNoWay;
    case kUpEach:
      return d < 0 ? times(c.up1, -d) : kNoWay;
    case kDown:
      return d > 0 ? c.down[d] : kNoWay;
    default:
      return kNoWay;
  }
}

int horizontalCost(const ControlCosts& c, Horizontal kind, int from, int to) {
  const int d = to - from;
  switch (kind) {
    case kStayInColumn:
      return d == 0 ? 0 : kNoWay;
    case kToColumn:
      return c.toColumn[to];
    case kRight:
      return d > 0 ? c.right[d] : kNoWay;
    case kRightEach:
      return d > 0 ? times(c.right1, d) : kNoWay;
    case kLeft:
      return d < 0 ? c.left[-d] : kNoWay;
    case kLeftEach:
      return d < 0 ? times(c.left1, -d) : kNoWay;
    case kReturn:
      return to == 1 ? c.carriageReturn : kNoWay;
    case kReturnRight:
      return to > 1 ? c.carriageReturn + c.right[to - 1] : kNoWay;
    case kReturnRightEach:
      return to > 1 ? c.carriageReturn + times(c.right1, to - 1) : kNoWay;
    default:
      return kNoWay;
  }
}

// The vertical and the horizontal part of a relative move are chosen on
// their own: the cheapest of each (the first of equals) makes the cheapest
// relative move.
inline Move bestMove(const ControlCosts& c, const Cursor& from, int row, int column) {
  if (from.known && from.row == row && from.column == column)
    return {0, false, kStayOnRow, kStayInColumn};
  Move best{c.moveTo[row][column], true, kStayOnRow, kStayInColumn};
  if (!from.known) return best;
  const ControlCosts::Part& v = c.vertical[from.row][row];
  const ControlCosts::Part& h = c.horizontal[from.column][column];
  if (v.cost + h.cost < best.cost)
    best = {v.cost + h.cost, false, static_cast<Vertical>(v.kind), static_cast<Horizontal>(h.kind)};
  return best;
}

// The bytes of an update, written into a buffer kept between updates.
struct Bytes {
  std::vector<char>& buffer;
  std::size_t size = 0;
  void reserve(std::size_t more) {
    if (size + more > buffer.size()) buffer.resize(std::max(2 * buffer.size(), size + more));
  }
  void put(const std::string& text) {
    reserve(text.size());
    std::memcpy(buffer.data() + size, text.data(), text.size());
    size += text.size();
  }
  // A glyph's bytes are copied as a whole slot of the table.
  void glyph(const ControlCosts& c, unsigned char byte) {
    const int length = c.glyph[byte];
    if (length > ControlCosts::kGlyphSlot) return put(c.texts.glyph[byte]);
    reserve(ControlCosts::kGlyphSlot);
    std::memcpy(buffer.data() + size, c.glyphBytes[byte], ControlCosts::kGlyphSlot);
    size += static_cast<std::size_t>(length);
  }
  // count glyphs in a row, room made once for all that fit their slots.
  void glyphs(const ControlCosts& c, const unsigned char* cells, int count) {
    reserve(static_cast<std::size_t>(count) * ControlCosts::kGlyphSlot);
    for (int i = 0; i < count; ++i) {
      const unsigned char byte = cells[i];
      const int length = c.glyph[byte];
      if (length > ControlCosts::kGlyphSlot) {
        for (; i < count; ++i) glyph(c, cells[i]);
        return;
      }
      std::memcpy(buffer.data() + size, c.glyphBytes[byte], ControlCosts::kGlyphSlot);
      size += static_cast<std::size_t>(length);
    }
  }
};

void appendRepeated(Bytes& out, const std::string& text, int count) {
  for (int i = 0; i < count; ++i) out.put(text);
}

void appendMove(Bytes& out, const ControlCosts& c, const TerminalControls& t, const Move& move,
                const Cursor& from, int row, int column) {
  const ControlCosts::Texts& x = c.texts;
  if (move.absolute) {
    out.put(x.moveTo[row][column]);
    return;
  }
  switch (move.vertical) {
    case kToRow:
      out.put(x.toRow[row]);
      break;
    case kUp:
      out.put(x.up[from.row - row]);
      break;
    case kUpEach:
      appendRepeated(out, t.up1, from.row - row);
      break;
    case kDown:
      out.put(x.down[row - from.row]);
      break;
    default:
      break;
  }
  switch (move.horizontal) {
    case kToColumn:
      out.put(x.toColumn[column]);
      break;
    case kRight:
      out.put(x.right[column - from.column]);
      break;
    case kRightEach:
      appendRepeated(out, t.right1, column - from.column);
      break;
    case kLeft:
      out.put(x.left[from.column - column]);
      break;
    case kLeftEach:
      appendRepeated(out, t.left1, from.column - column);
      break;
    case kReturn:
      out.put(t.carriageReturn);
      break;
    case kReturnRight:
      out.put(t.carriageReturn);
      out.put(x.right[column - 1]);
      break;
    case kReturnRightEach:
      out.put(t.carriageReturn);
      appendRepeated(out, t.right1, column - 1);
      break;
    default:
      break;
  }
}

struct Target {
  int row;
  int column;
};

// How a drawing step writes targets from..to (indices): a glyph, erased
// characters, the erased rest of the line, the erased rest of the line with
// what it still shows written again, or nothing for a last cell that cannot
// be written.
enum class Action : unsigned char { kGlyph, kErase, kEraseLine, kEraseLineRedraw, kSkip };

// The cheapest way found to have the targets before an index written, with
// the cursor after a glyph (kind 0), where an erase began (kind 1) or after
// a line erased and written again (kind 2). How the last step reached its
// first target is worked out again when the bytes are written (approach).
constexpr int kKinds = 3;
struct State {
  int cost = kNoWay;
  Cursor cursor{};
  int from = 0;                // index of the first target of the last step
  unsigned char fromKind = 0;  // the state that step started from
  Action action = Action::kGlyph;
};

constexpr unsigned char kBlank = ' ';

// What one update works out about the rows that changed. Kept between
// updates so that an update allocates nothing once the buffers have grown.
constexpr std::size_t kCells = kScreenRows * kScreenColumns;
struct Work {
  Target targets[kCells];
  int rowEnd[kCells];  // per target: the index of the first target on a later row
  State states[kKinds * (kCells + 1)];
  std::pair<std::size_t, int> path[kCells + 1];
  std::vector<char> bytes;
  bool changed[kScreenRows + 1];
  // Of the changed rows: glyphsFrom[r][col], the bytes of the glyphs of
  // row r from col on; blankUntil[r][col], the last column of the run of
  // blanks that begins at col (col - 1 when col is no blank); redraw[r][col],
  // the bytes that write the glyphs of row r from col on, the cursor at col
  // and the row blank from there (kNoWay when the last cell of the screen
  // cannot be written), held for the glyphs' columns (redrawFrom gives any).
  int glyphsFrom[kScreenRows + 1][kScreenColumns + 2];
  int blankUntil[kScreenRows + 1][kScreenColumns + 2];
  int redraw[kScreenRows + 1][kScreenColumns + 2];
  int lastGlyph[kScreenRows + 1];  // the last non-blank column, 0 for none
};

// The cheapest way from the cursor at `from`, on a row blank from there on,
// to the glyph at `to` further right: a move, or blanks written over the
// gap. (A move along the row is the address or the cheapest horizontal
// move, as bestMove finds it.)
int gapCost(const ControlCosts& c, int row, int from, int to, bool* fill) {
  *fill = false;
  if (from == to) return 0;
  const int move = std::min(c.moveTo[row][to], c.horizontal[from][to].cost);
  const int blanks = (to - from) * c.glyph[kBlank];
  if (blanks < move) {
    *fill = true;
    return blanks;
  }
  return move;
}

// The cheapest way from the cursor to a target: a move, or the cells
// between them on its row written again as they are (fill).
struct Approach {
  int cost;
  bool fill;
  Move move;
};
inline Approach approach(const ControlCosts& c, const Work& w, const Cursor& from,
                         const Target& x) {
  const Move move = bestMove(c, from, x.row, x.column);
  if (from.known && from.row == x.row && from.column < x.column) {
    const int gap = w.glyphsFrom[x.row][from.column] - w.glyphsFrom[x.row][x.column];
    if (gap < move.cost) return {gap, true, move};
  }
  return {move.cost, false, move};
}

// redraw[r][col] as workOutRow describes it; the array holds it for the
// glyphs only, a blank's is worked out from the next glyph when asked for.
int redrawFrom(const ControlCosts& c, const Work& w, const unsigned char* cells, int r, int col) {
  if (col > kScreenColumns) return 0;
  if (cells[col - 1] != kBlank) return w.redraw[r][col];
  const int nextGlyph = w.blankUntil[r][col] + 1;
  if (nextGlyph > kScreenColumns) return 0;
  bool fill = false;
  const int rest = w.redraw[r][nextGlyph];
  return rest >= kNoWay ? kNoWay : gapCost(c, r, col, nextGlyph, &fill) + rest;
}

// Worked out from column leftmost on: left of the row's first target and
// of the cursor the update starts from, nothing asks for them.
void workOutRow(const ControlCosts& c, const unsigned char* cells, int r, int leftmost, Work& w) {
  // Right to left: the glyph at col, then what follows it.
  int* from = w.glyphsFrom[r];
  int* until = w.blankUntil[r];
  int* redraw = w.redraw[r];
  from[kScreenColumns + 1] = 0;
  int nextGlyph = kScreenColumns + 1;  // the first non-blank column right of col
  w.lastGlyph[r] = 0;
  const int blank = c.glyph[kBlank];
  for (int col = kScreenColumns; col >= leftmost; --col) {
    const unsigned char glyph = cells[col - 1];
    if (glyph == kBlank) {
      // The run of blanks that ends here, at once.
      int sum = from[col + 1];
      for (; col >= leftmost && cells[col - 1] == kBlank; --col) {
        sum += blank;
        from[col] = sum;
        until[col] = nextGlyph - 1;
      }
      ++col;
      continue;
    }
    // The run of glyphs that ends here, at once: what follows it, then its
    // glyphs from the right.
    int after = 0;  // redraw[r][col + 1], a move or blanks to the next glyph and what follows
    if (nextGlyph > kScreenColumns) {
      w.lastGlyph[r] = col;
      if (col == kScreenColumns && r == kScreenRows) after = c.lastCell;
    } else {
      bool fill = false;
      const int rest = redraw[nextGlyph];
      after = rest >= kNoWay ? kNoWay : gapCost(c, r, col + 1, nextGlyph, &fill) + rest;
    }
    int sum = from[col + 1];
    for (; col >= leftmost && cells[col - 1] != kBlank; --col) {
      const int length = c.glyph[cells[col - 1]];
      sum += length;
      from[col] = sum;
      until[col] = col - 1;
      after += length;  // kNoWay or more stays out of reach
      redraw[col] = after;
    }
    nextGlyph = col + 1;
    ++col;
  }
}

// Writes what workOutRow costed as redraw[r][col]; gives the cursor after it.
Cursor writeRedraw(const ControlCosts& c, const TerminalControls& t, const unsigned char* cells,
                   int r, int col, Bytes& out) {
  Cursor cursor{true, r, col};
  for (int at = col; at <= kScreenColumns; ++at) {
    const unsigned char glyph = cells[at - 1];
    if (glyph == kBlank) continue;
    bool fill = false;
    gapCost(c, r, cursor.column, at, &fill);
    if (fill) {
      for (int gap = cursor.column; gap < at; ++gap) out.glyph(c, kBlank);
    } else if (cursor.column != at) {
      appendMove(out, c, t, bestMove(c, cursor, r, at), cursor, r, at);
    }
    const bool lastCell = r == kScreenRows && at == kScreenColumns && t.lastCellScrolls;
    if (lastCell) out.put(t.marginsOff);
    out.glyph(c, glyph);
    if (lastCell) out.put(t.marginsOn);
    cursor = {at < kScreenColumns, r, at + 1};
  }
  return cursor;
}

Work work;

}  // namespace

ControlCosts costsOf(const TerminalControls& t) {
  // Filled member by member, every int below: clang 14's front end crashes
  // on a value-initialised ControlCosts (its thousands of strings).
  ControlCosts c;
  for (auto& row : c.vertical)
    for (ControlCosts::Part& part : row) part = {kNoWay, kStayOnRow};
  for (auto& row : c.horizontal)
    for (ControlCosts::Part& part : row) part = {kNoWay, kStayInColumn};
  ControlCosts::Texts& x = c.texts;
  const auto textOf = [](const std::function<std::string(int)>& make, int n) {
    return make ? make(n) : std::string();
  };
  for (int r = 0; r <= kScreenRows; ++r)
    for (int col = 0; col <= kScreenColumns; ++col) {
      if (r > 0 && col > 0) x.moveTo[r][col] = t.moveTo(r, col);
      c.moveTo[r][col] = r > 0 && col > 0 ? lengthOf(x.moveTo[r][col]) : kNoWay;
    }
  for (int n = 1; n <= kScreenColumns; ++n) {
    x.toColumn[n] = textOf(t.toColumn, n);
    x.right[n] = textOf(t.right, n);
    x.left[n] = textOf(t.left, n);
    x.eraseCharacters[n] = textOf(t.eraseCharacters, n);
  }
  for (int n = 1; n <= kScreenRows; ++n) {
    x.toRow[n] = textOf(t.toRow, n);
    x.up[n] = textOf(t.up, n);
    x.down[n] = textOf(t.down, n);
  }
  for (int n = 0; n <= kScreenColumns; ++n) {
    const bool some = n > 0;
    c.toColumn[n] = some ? lengthOf(x.toColumn[n]) : kNoWay;
    c.right[n] = some ? lengthOf(x.right[n]) : kNoWay;
    c.left[n] = some ? lengthOf(x.left[n]) : kNoWay;
    c.eraseCharacters[n] = some ? lengthOf(x.eraseCharacters[n]) : kNoWay;
  }
  for (int n = 0; n <= kScreenRows; ++n) {
    const bool some = n > 0;
    c.toRow[n] = some ? lengthOf(x.toRow[n]) : kNoWay;
    c.up[n] = some ? lengthOf(x.up[n]) : kNoWay;
    c.down[n] = some ? lengthOf(x.down[n]) : kNoWay;
  }
  c.right1 = lengthOf(t.right1);
  c.left1 = lengthOf(t.left1);
  c.up1 = lengthOf(t.up1);
  c.carriageReturn = lengthOf(t.carriageReturn);
  c.eraseEveryCount = true;
  c.eraseShortest = kNoWay;
  c.eraseLongest = 0;
  for (int n = 1; n <= kScreenColumns; ++n) {
    c.eraseEveryCount = c.eraseEveryCount && c.eraseCharacters[n] < kNoWay;
    c.eraseShortest = std::min(c.eraseShortest, c.eraseCharacters[n]);
    c.eraseLongest = std::max(c.eraseLongest, c.eraseCharacters[n]);
  }
  c.eraseLine = lengthOf(t.eraseLine);
  c.lastCell = !t.lastCellScrolls                            ? 0
               : t.marginsOff.empty() || t.marginsOn.empty() ? kNoWay
                                                             : lengthOf(t.marginsOff + t.marginsOn);
  for (int b = 0; b < 256; ++b) {
    x.glyph[b] = t.glyph(static_cast<unsigned char>(b));
    c.glyph[b] = static_cast<int>(x.glyph[b].size());
    std::memset(c.glyphBytes[b], 0, sizeof c.glyphBytes[b]);
    std::memcpy(c.glyphBytes[b], x.glyph[b].data(),
                std::min(x.glyph[b].size(), sizeof c.glyphBytes[b]));
  }
  // The first of the cheapest kinds, in the order of the kinds.
  for (int from = 1; from <= kScreenRows; ++from)
    for (int to = 1; to <= kScreenRows; ++to) {
      ControlCosts::Part best{kNoWay, kStayOnRow};
      for (int v = 0; v < kVerticals; ++v) {
        const int cost = verticalCost(c, static_cast<Vertical>(v), from, to);
        if (cost < best.cost) best = {cost, v};
      }
      c.vertical[from][to] = best;
    }
  for (int from = 1; from <= kScreenColumns; ++from)
    for (int to = 1; to <= kScreenColumns; ++to) {
      ControlCosts::Part best{kNoWay, kStayInColumn};
      for (int h = 0; h < kHorizontals; ++h) {
        const int cost = horizontalCost(c, static_cast<Horizontal>(h), from, to);
        if (cost < best.cost) best = {cost, h};
      }
      c.horizontal[from][to] = best;
    }
  return c;
}

TerminalPicture currentPicture() {
  TerminalPicture picture{};
  copyScreenCells(picture.cells);
  picture.cursorRow = cursorRow();
  picture.cursorColumn = cursorColumn();
  picture.cursorShown = cursorVisible();
  return picture;
}

std::string screenUpdate(const TerminalControls& t, const ControlCosts& c, ShownTerminal& shown,
                         const TerminalPicture& next) {
  Work& w = work;
  Bytes out{w.bytes};
  out.reserve(1024);
  bool everyCell = false;
  if (!shown.known) {
    if (!t.clearScreen.empty()) {
      out.put(t.clearScreen);
      std::fill(&shown.cells[0][0], &shown.cells[0][0] + kScreenRows * kScreenColumns, kBlank);
      shown.cursorKnown = true;
      shown.cursorRow = shown.cursorColumn = 1;
    } else {
      everyCell = true;
    }
  }
  if (!next.cursorShown && shown.cursorShown != 0) out.put(t.hideCursor);

  const auto cell = [&](int row, int column) { return next.cells[row - 1][column - 1]; };
  const auto isLastCell = [](const Target& x) {
    return x.row == kScreenRows && x.column == kScreenColumns;
  };
  Target* const targets = w.targets;
  std::size_t count = 0;
  for (int r = 1; r <= kScreenRows; ++r) {
    const unsigned char* now = next.cells[r - 1];
    const unsigned char* was = shown.cells[r - 1];
    w.changed[r] = everyCell || std::memcmp(now, was, kScreenColumns) != 0;
    if (!w.changed[r]) continue;
    const std::size_t rowStart = count;
    if (everyCell) {
      for (int col = 1; col <= kScreenColumns; ++col) targets[count++] = {r, col};
    } else {
      // Eight cells at a time, those that differ one by one.
      static_assert(kScreenColumns % 8 == 0);
      for (int block = 0; block < kScreenColumns; block += 8) {
        std::uint64_t a, b;
        std::memcpy(&a, was + block, 8);
        std::memcpy(&b, now + block, 8);
        if (a == b) continue;
        for (int col = block + 1; col <= block + 8; ++col)
          if (was[col - 1] != now[col - 1]) targets[count++] = {r, col};
      }
    }
    for (std::size_t i = rowStart; i < count; ++i) w.rowEnd[i] = static_cast<int>(count);
    int leftmost = targets[rowStart].column;
    if (shown.cursorKnown && shown.cursorRow == r)
      leftmost = std::min(leftmost, shown.cursorColumn);
    workOutRow(c, now, r, leftmost, w);
  }
  // Erasing characters is tried only where the terminal can.
  bool canErase = false;
  for (int n = 1; n <= kScreenColumns && !canErase; ++n) canErase = c.eraseCharacters[n] < kNoWay;

  // Only the costs need setting: every other field of a state is written
  // with its cost.
  State* const states = w.states;
  static_assert(kKinds == 3);
  for (State* s = states; s < states + kKinds * (count + 1); s += kKinds)
    s[0].cost = s[1].cost = s[2].cost = kNoWay;
  const auto state = [&](std::size_t index, int kind) -> State& {
    return states[kKinds * index + static_cast<std::size_t>(kind)];
  };
  state(0, 0).cost = 0;
  state(0, 0).cursor = {shown.cursorKnown, shown.cursorRow, shown.cursorColumn};
  const auto offer = [](State& to, const State& candidate) {
    if (candidate.cost < to.cost) to = candidate;
  };
  // A step from the state that reaches target i: written where cheaper.
  const auto offerStep = [](State& to, const State& reach, int cost, Action action,
                            const Cursor& cursor) {
    if (cost >= to.cost) return;
    to.cost = cost;
    to.cursor = cursor;
    to.from = reach.from;
    to.fromKind = reach.fromKind;
    to.action = action;
  };
  // The run of blanks whose erases are being offered (its row and last
  // column) and the cheapest way to stand on one of its targets so far.
  int runRow = 0, runEnd = 0, runCheapest = kNoWay;
  for (std::size_t i = 0; i < count; ++i) {
    const Target x = targets[i];
    State* const here = states + kKinds * i;
    State* const after = here + kKinds;
    const bool lastCell = i + 1 == count && isLastCell(x);
    if (lastCell && c.lastCell >= kNoWay) {
      for (int kind = 0; kind < kKinds; ++kind) {
        State skip = here[kind];
        skip.from = static_cast<int>(i);
        skip.fromKind = kind;
        skip.action = Action::kSkip;
        offer(after[kind], skip);
      }
      continue;
    }
    // The cheapest way to stand on target i (the first of equals): a state
    // that costs no less than one found cannot be cheaper.
    State reach;
    reach.from = static_cast<int>(i);
    for (int kind = 0; kind < kKinds; ++kind) {
      const State& from = here[kind];
      if (from.cost >= reach.cost) continue;
      const int cost = from.cost + approach(c, w, from.cursor, x).cost;
      if (cost < reach.cost) {
        reach.cost = cost;
        reach.fromKind = kind;
      }
    }
    // After a glyph in the last column the cursor's place is unknown.
    const unsigned char* const row = next.cells[x.row - 1];
    offerStep(after[0], reach,
              reach.cost + c.glyph[row[x.column - 1]] + (lastCell ? c.lastCell : 0), Action::kGlyph,
              {x.column < kScreenColumns, x.row, x.column + 1});

    // Erasing a run of blanks that begins here, up to each later target
    // within it (none when x is no blank).
    const int blankEnd = w.blankUntil[x.row][x.column];
    const std::size_t rowEnd = static_cast<std::size_t>(w.rowEnd[i]);
    State* const rowEndStates = states + kKinds * rowEnd;
    if (canErase && blankEnd >= x.column && reach.cost < kNoWay) {
      if (x.row != runRow || blankEnd != runEnd) {
        runRow = x.row;
        runEnd = blankEnd;
        runCheapest = kNoWay;
      }
      // An erase from an earlier target of the run that costs no more than
      // one from here whatever the count has been offered to every target
      // this one could offer to, and of equals the earlier one stays: such
      // a target offers nothing. (Standing on each target of a run costs
      // more than on the one before, so most offer nothing.)
      const bool outdone =
          c.eraseEveryCount && runCheapest + c.eraseLongest <= reach.cost + c.eraseShortest;
      runCheapest = std::min(runCheapest, reach.cost);
      const Cursor start{true, x.row, x.column};
      const int* const erase = c.eraseCharacters + 1;
      for (std::size_t j = i; !outdone && j < rowEnd && targets[j].column <= blankEnd; ++j)
        offerStep(here[kKinds * (j - i + 1) + 1], reach,
                  reach.cost + erase[targets[j].column - x.column], Action::kErase, start);
    }
    if (blankEnd == kScreenColumns) {
      offerStep(rowEndStates[1], reach, reach.cost + c.eraseLine, Action::kEraseLine,
                {true, x.row, x.column});
    } else if (c.eraseLine < kNoWay && reach.cost + c.eraseLine < rowEndStates[2].cost) {
      // The rest of the line erased, then its glyphs written again (worked
      // out only where that could be cheaper); where the cursor ends is
      // worked out when the bytes are written.
      const int redraw = redrawFrom(c, w, row, x.row, x.column);
      const int lastGlyph = w.lastGlyph[x.row];
      if (redraw < kNoWay)
        offerStep(rowEndStates[2], reach, reach.cost + c.eraseLine + redraw,
                  Action::kEraseLineRedraw, {lastGlyph < kScreenColumns, x.row, lastGlyph + 1});
    }
  }

  // The end state, with the move to a shown cursor.
  int endKind = 0;
  int endCost = kNoWay;
  for (int kind = 0; kind < kKinds; ++kind) {
    const State& end = state(count, kind);
    if (end.cost >= kNoWay) continue;
    const int cost =
        end.cost +
        (next.cursorShown ? bestMove(c, end.cursor, next.cursorRow, next.cursorColumn).cost : 0);
    if (cost < endCost) {
      endCost = cost;
      endKind = kind;
    }
  }
  // The steps from the end back to the start, then written in order.
  std::pair<std::size_t, int>* const path = w.path;
  std::size_t steps = 0;
  for (std::size_t index = count; index > 0;) {
    const State& s = state(index, endKind);
    path[steps++] = {index, endKind};
    endKind = s.fromKind;
    index = static_cast<std::size_t>(s.from);
  }
  Cursor cursor{shown.cursorKnown, shown.cursorRow, shown.cursorColumn};
  for (std::size_t step = steps; step-- > 0;) {
    const auto [index, kind] = path[step];
    const State& s = state(index, kind);
    const Target x = targets[static_cast<std::size_t>(s.from)];
    if (s.action == Action::kSkip) continue;
    // A glyph where the cursor stands, as most are: no move, no margins.
    const bool there = cursor.known && cursor.row == x.row && cursor.column == x.column;
    if (there && s.action == Action::kGlyph && !(t.lastCellScrolls && isLastCell(x))) {
      out.glyph(c, cell(x.row, x.column));
      cursor = s.cursor;
      continue;
    }
    const Approach way = approach(c, w, cursor, x);
    if (way.fill) {
      out.glyphs(c, &next.cells[x.row - 1][cursor.column - 1], x.column - cursor.column);
    } else if (way.move.cost > 0) {
      appendMove(out, c, t, way.move, cursor, x.row, x.column);
    }
    const Target last = targets[index - 1];
    const int cells = last.column - x.column + 1;
    switch (s.action) {
      case Action::kGlyph:
        if (t.lastCellScrolls && isLastCell(x)) out.put(t.marginsOff);
        out.glyph(c, cell(x.row, x.column));
        if (t.lastCellScrolls && isLastCell(x)) out.put(t.marginsOn);
        break;
      case Action::kErase:
        out.put(c.texts.eraseCharacters[cells]);
        break;
      case Action::kEraseLine:
        out.put(t.eraseLine);
        break;
      case Action::kEraseLineRedraw:
        out.put(t.eraseLine);
        writeRedraw(c, t, next.cells[x.row - 1], x.row, x.column, out);
        break;
      case Action::kSkip:
        break;
    }
    cursor = s.cursor;
  }
  if (next.cursorShown) {
    appendMove(out, c, t, bestMove(c, cursor, next.cursorRow, next.cursorColumn), cursor,
               next.cursorRow, next.cursorColumn);
    cursor = {true, next.cursorRow, next.cursorColumn};
    if (shown.cursorShown != 1) out.put(t.showCursor);
  }

  // The terminal now shows next, but for a last cell that was skipped.
  const unsigned char lastShown = shown.cells[kScreenRows - 1][kScreenColumns - 1];
  std::memcpy(shown.cells, next.cells, sizeof shown.cells);
  if (c.lastCell >= kNoWay)
    shown.cells[kScreenRows - 1][kScreenColumns - 1] = everyCell ? 0 : lastShown;
  shown.known = true;
  shown.cursorKnown = cursor.known;
  shown.cursorRow = cursor.row;
  shown.cursorColumn = cursor.column;
  shown.cursorShown = next.cursorShown ? 1 : 0;
  return std::string(out.buffer.data(), out.size);
}
