#include "console/screen_update.h"

#include <algorithm>
#include <vector>

namespace {

int lengthOf(const std::string& text) {
  return text.empty() ? kNoWay : static_cast<int>(text.size());
}

int lengthOf(const std::function<std::string(int)>& make, int argument) {
  return make ? lengthOf(make(argument)) : kNoWay;
}

int times(int cost, int count) { return cost >= kNoWay ? kNoWay : cost * count; }

std::string repeated(const std::string& text, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += text;
  return out;
}

struct Cursor {
  bool known;
  int row;
  int column;
};

// A cursor move: the absolute address, or a vertical part and a horizontal
// part, each the cheapest of its kinds.
enum Vertical { kStayOnRow, kToRow, kUp, kUpEach, kDown, kVerticals };
enum Horizontal {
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

Move bestMove(const ControlCosts& c, const Cursor& from, int row, int column) {
  Move best{c.moveTo[row][column], true, kStayOnRow, kStayInColumn};
  if (!from.known) return best;
  if (from.row == row && from.column == column) return {0, false, kStayOnRow, kStayInColumn};
  for (int v = 0; v < kVerticals; ++v) {
    const int vertical = verticalCost(c, static_cast<Vertical>(v), from.row, row);
    if (vertical >= best.cost) continue;
    for (int h = 0; h < kHorizontals; ++h) {
      const int cost =
          vertical + horizontalCost(c, static_cast<Horizontal>(h), from.column, column);
      if (cost < best.cost)
        best = {cost, false, static_cast<Vertical>(v), static_cast<Horizontal>(h)};
    }
  }
  return best;
}

std::string moveText(const TerminalControls& t, const Move& move, const Cursor& from, int row,
                     int column) {
  if (move.absolute) return t.moveTo(row, column);
  std::string out;
  switch (move.vertical) {
    case kToRow:
      out += t.toRow(row);
      break;
    case kUp:
      out += t.up(from.row - row);
      break;
    case kUpEach:
      out += repeated(t.up1, from.row - row);
      break;
    case kDown:
      out += t.down(row - from.row);
      break;
    default:
      break;
  }
  switch (move.horizontal) {
    case kToColumn:
      out += t.toColumn(column);
      break;
    case kRight:
      out += t.right(column - from.column);
      break;
    case kRightEach:
      out += repeated(t.right1, column - from.column);
      break;
    case kLeft:
      out += t.left(from.column - column);
      break;
    case kLeftEach:
      out += repeated(t.left1, from.column - column);
      break;
    case kReturn:
      out += t.carriageReturn;
      break;
    case kReturnRight:
      out += t.carriageReturn + t.right(column - 1);
      break;
    case kReturnRightEach:
      out += t.carriageReturn + repeated(t.right1, column - 1);
      break;
    default:
      break;
  }
  return out;
}

struct Target {
  int row;
  int column;
};

// How a drawing step writes targets from..to (indices): a glyph, erased
// characters, the erased rest of the line, or nothing for a last cell that
// cannot be written.
enum class Action { kGlyph, kErase, kEraseLine, kSkip };

// The cheapest way found to have the targets before an index written, with
// the cursor after a glyph (kind 0) or where an erase began (kind 1).
struct State {
  int cost = kNoWay;
  Cursor cursor{};
  int from = 0;       // index of the first target of the last step
  int fromKind = 0;   // the state that step started from
  bool fill = false;  // it reached its first target by writing the gap
  Move move{};
  Action action = Action::kGlyph;
};

constexpr unsigned char kBlank = ' ';

}  // namespace

ControlCosts costsOf(const TerminalControls& t) {
  ControlCosts c{};
  for (int r = 0; r <= kScreenRows; ++r)
    for (int col = 0; col <= kScreenColumns; ++col)
      c.moveTo[r][col] = r > 0 && col > 0 ? lengthOf(t.moveTo(r, col)) : kNoWay;
  for (int n = 0; n <= kScreenColumns; ++n) {
    const bool some = n > 0;
    c.toColumn[n] = some ? lengthOf(t.toColumn, n) : kNoWay;
    c.right[n] = some ? lengthOf(t.right, n) : kNoWay;
    c.left[n] = some ? lengthOf(t.left, n) : kNoWay;
    c.eraseCharacters[n] = some ? lengthOf(t.eraseCharacters, n) : kNoWay;
  }
  for (int n = 0; n <= kScreenRows; ++n) {
    const bool some = n > 0;
    c.toRow[n] = some ? lengthOf(t.toRow, n) : kNoWay;
    c.up[n] = some ? lengthOf(t.up, n) : kNoWay;
    c.down[n] = some ? lengthOf(t.down, n) : kNoWay;
  }
  c.right1 = lengthOf(t.right1);
  c.left1 = lengthOf(t.left1);
  c.up1 = lengthOf(t.up1);
  c.carriageReturn = lengthOf(t.carriageReturn);
  c.eraseLine = lengthOf(t.eraseLine);
  c.lastCell = !t.lastCellScrolls                            ? 0
               : t.marginsOff.empty() || t.marginsOn.empty() ? kNoWay
                                                             : lengthOf(t.marginsOff + t.marginsOn);
  for (int b = 0; b < 256; ++b)
    c.glyph[b] = static_cast<int>(t.glyph(static_cast<unsigned char>(b)).size());
  return c;
}

TerminalPicture currentPicture() {
  TerminalPicture picture{};
  for (int r = 1; r <= kScreenRows; ++r)
    for (int col = 1; col <= kScreenColumns; ++col)
      picture.cells[r - 1][col - 1] = screenCell(r, col);
  picture.cursorRow = cursorRow();
  picture.cursorColumn = cursorColumn();
  picture.cursorShown = cursorVisible();
  return picture;
}

std::string screenUpdate(const TerminalControls& t, const ControlCosts& c, ShownTerminal& shown,
                         const TerminalPicture& next) {
  std::string out;
  bool everyCell = false;
  if (!shown.known) {
    if (!t.clearScreen.empty()) {
      out += t.clearScreen;
      std::fill(&shown.cells[0][0], &shown.cells[0][0] + kScreenRows * kScreenColumns, kBlank);
      shown.cursorKnown = true;
      shown.cursorRow = shown.cursorColumn = 1;
    } else {
      everyCell = true;
    }
  }
  if (!next.cursorShown && shown.cursorShown != 0) out += t.hideCursor;

  const auto cell = [&](int row, int column) { return next.cells[row - 1][column - 1]; };
  const auto isLastCell = [](const Target& x) {
    return x.row == kScreenRows && x.column == kScreenColumns;
  };
  std::vector<Target> targets;
  for (int r = 1; r <= kScreenRows; ++r)
    for (int col = 1; col <= kScreenColumns; ++col)
      if (everyCell || shown.cells[r - 1][col - 1] != cell(r, col)) targets.push_back({r, col});
  // glyphsBefore[r][col]: the bytes of the glyphs of row r before col.
  int glyphsBefore[kScreenRows + 1][kScreenColumns + 2] = {};
  for (int r = 1; r <= kScreenRows; ++r)
    for (int col = 1; col <= kScreenColumns; ++col)
      glyphsBefore[r][col + 1] = glyphsBefore[r][col] + c.glyph[cell(r, col)];

  const std::size_t count = targets.size();
  std::vector<State> states(2 * (count + 1));
  const auto state = [&](std::size_t index, int kind) -> State& {
    return states[2 * index + kind];
  };
  state(0, 0).cost = 0;
  state(0, 0).cursor = {shown.cursorKnown, shown.cursorRow, shown.cursorColumn};
  const auto offer = [](State& to, const State& candidate) {
    if (candidate.cost < to.cost) to = candidate;
  };
  for (std::size_t i = 0; i < count; ++i) {
    const Target x = targets[i];
    if (isLastCell(x) && c.lastCell >= kNoWay) {
      for (int kind = 0; kind < 2; ++kind) {
        State skip = state(i, kind);
        skip.from = static_cast<int>(i);
        skip.fromKind = kind;
        skip.action = Action::kSkip;
        offer(state(i + 1, kind), skip);
      }
      continue;
    }
    // The cheapest way to stand on target i.
    State reach;
    for (int kind = 0; kind < 2; ++kind) {
      const State& from = state(i, kind);
      if (from.cost >= kNoWay) continue;
      const Move move = bestMove(c, from.cursor, x.row, x.column);
      int cost = move.cost;
      bool fill = false;
      if (from.cursor.known && from.cursor.row == x.row && from.cursor.column < x.column) {
        const int gap = glyphsBefore[x.row][x.column] - glyphsBefore[x.row][from.cursor.column];
        if (gap < cost) {
          cost = gap;
          fill = true;
        }
      }
      if (from.cost + cost < reach.cost) {
        reach.cost = from.cost + cost;
        reach.cursor = from.cursor;
        reach.from = static_cast<int>(i);
        reach.fromKind = kind;
        reach.fill = fill;
        reach.move = move;
      }
    }
    State step = reach;
    step.action = Action::kGlyph;
    step.cost = reach.cost + c.glyph[cell(x.row, x.column)] + (isLastCell(x) ? c.lastCell : 0);
    // After a glyph in the last column the cursor's place is unknown.
    step.cursor = {x.column < kScreenColumns, x.row, x.column + 1};
    offer(state(i + 1, 0), step);

    bool blank = cell(x.row, x.column) == kBlank;
    for (std::size_t j = i; j < count && targets[j].row == x.row && blank; ++j) {
      const int end = targets[j].column;
      for (int col = j == i ? x.column : targets[j - 1].column + 1; col <= end; ++col)
        blank = blank && cell(x.row, col) == kBlank;
      if (blank) {
        step.action = Action::kErase;
        step.cost = reach.cost + c.eraseCharacters[end - x.column + 1];
        step.cursor = {true, x.row, x.column};
        offer(state(j + 1, 1), step);
      }
    }
    bool restBlank = true;
    for (int col = x.column; col <= kScreenColumns; ++col)
      restBlank = restBlank && cell(x.row, col) == kBlank;
    if (restBlank) {
      std::size_t j = i;
      while (j < count && targets[j].row == x.row) ++j;
      step.action = Action::kEraseLine;
      step.cost = reach.cost + c.eraseLine;
      step.cursor = {true, x.row, x.column};
      offer(state(j, 1), step);
    }
  }

  // The end state, with the move to a shown cursor.
  int endKind = 0;
  int endCost = kNoWay;
  for (int kind = 0; kind < 2; ++kind) {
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
  std::vector<std::pair<std::size_t, int>> path;
  for (std::size_t index = count; index > 0;) {
    const State& s = state(index, endKind);
    path.emplace_back(index, endKind);
    endKind = s.fromKind;
    index = static_cast<std::size_t>(s.from);
  }
  std::reverse(path.begin(), path.end());
  Cursor cursor{shown.cursorKnown, shown.cursorRow, shown.cursorColumn};
  for (const auto& [index, kind] : path) {
    const State& s = state(index, kind);
    const Target x = targets[static_cast<std::size_t>(s.from)];
    if (s.action == Action::kSkip) continue;
    if (s.fill) {
      for (int col = cursor.column; col < x.column; ++col) out += t.glyph(cell(x.row, col));
    } else {
      out += moveText(t, s.move, cursor, x.row, x.column);
    }
    const Target last = targets[index - 1];
    const int cells = last.column - x.column + 1;
    switch (s.action) {
      case Action::kGlyph:
        if (isLastCell(x) && t.lastCellScrolls) out += t.marginsOff;
        out += t.glyph(cell(x.row, x.column));
        if (isLastCell(x) && t.lastCellScrolls) out += t.marginsOn;
        break;
      case Action::kErase:
        out += t.eraseCharacters(cells);
        break;
      case Action::kEraseLine:
        out += t.eraseLine;
        break;
      case Action::kSkip:
        break;
    }
    cursor = s.cursor;
  }
  if (next.cursorShown) {
    out += moveText(t, bestMove(c, cursor, next.cursorRow, next.cursorColumn), cursor,
                    next.cursorRow, next.cursorColumn);
    cursor = {true, next.cursorRow, next.cursorColumn};
    if (shown.cursorShown != 1) out += t.showCursor;
  }

  // The terminal now shows next, but for a last cell that was skipped.
  const unsigned char lastShown = shown.cells[kScreenRows - 1][kScreenColumns - 1];
  std::copy(&next.cells[0][0], &next.cells[0][0] + kScreenRows * kScreenColumns,
            &shown.cells[0][0]);
  if (c.lastCell >= kNoWay)
    shown.cells[kScreenRows - 1][kScreenColumns - 1] = everyCell ? 0 : lastShown;
  shown.known = true;
  shown.cursorKnown = cursor.known;
  shown.cursorRow = cursor.row;
  shown.cursorColumn = cursor.column;
  shown.cursorShown = next.cursorShown ? 1 : 0;
  return out;
}
