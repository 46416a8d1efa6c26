/*
 * Runs a byte stream through a small state machine that keeps a grid of glyphs and a cursor. The
 * state lives in members, so a glyph or a sequence may be split between two calls of feed.
 * Finished glyphs go to print, control bytes to control, and the ends of sequences to escape or
 * csi, which move the cursor and change cells, largely through lineFeed, the two scrolls and
 * blank. Rows and columns count from 1 and the arrays from 0, hence the - 1 in the indexes.
 */
#include "bench/terminal_model.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench/bench_failure.h"

namespace {

// An empty field becomes -1, so "5;;12" gives 5, -1, 12. The last field is pushed even when empty,
// so the result has at least one element and csi may read p[0] unchecked.
std::vector<int> numbers(const std::string& parameters) {
  std::vector<int> values;
  int value = -1;
  for (char c : parameters) {
    if (c >= '0' && c <= '9') {
      value = (value < 0 ? 0 : value * 10) + (c - '0');
    } else if (c == ';') {
      values.push_back(value);
      value = -1;
    }
  }
  values.push_back(value);
  return values;
}

// Parameter i, or fallback when it is missing or 0 where 0 means 1.
int parameter(const std::vector<int>& values, std::size_t i, int fallback) {
  return i < values.size() && values[i] > 0 ? values[i] : fallback;
}

// Writes unprintable bytes as hex, so the message itself sends no control bytes to the terminal.
[[noreturn]] void unknown(const std::string& what) {
  std::string shown;
  for (unsigned char c : what) {
    char text[8];
    std::snprintf(text, sizeof text, c < 32 || c > 126 ? "\\x%02x" : "%c", c);
    shown += text;
  }
  benchFailed("the terminal model does not know the sequence \"" + shown + "\"");
}

}  // namespace

TerminalModel::TerminalModel() = default;

std::string TerminalModel::rowText(int row) const {
  std::string text;
  for (const Glyph& glyph : state_.cells[row - 1]) text.append(glyph.bytes, glyph.size);
  return text;
}

void TerminalModel::feed(const std::string& bytes) {
  for (unsigned char byte : bytes) {
    switch (mode_) {
      case Mode::kGround:
        if (glyphLeft_ > 0) {
          // Continuation bytes have 10 as their top two bits; a glyph once begun must get all of
          // its own before anything else may come.
          if ((byte & 0xC0) != 0x80) unknown("a broken UTF-8 glyph");
          glyph_.bytes[glyph_.size++] = static_cast<char>(byte);
          if (--glyphLeft_ == 0) print(glyph_);
        } else if (byte >= 0xC0) {
          glyph_ = Glyph{{static_cast<char>(byte)}, 1};
          // The lead byte tells how many bytes follow: 0xE2 is below 0xF0 but not below 0xE0, so 2
          // more are awaited.
          glyphLeft_ = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : 1;
        } else if (byte >= 0x20 && byte < 0x7F) {
          print(Glyph{{static_cast<char>(byte)}, 1});
        } else if (byte == 0x1B) {
          mode_ = Mode::kEscape;
          sequence_.clear();
        } else {
          // 0x7F to 0xBF also land here, and control rejects them.
          control(byte);
        }
        break;
      case Mode::kEscape:
        if (byte == '[') {
          mode_ = Mode::kCsi;
        } else if (byte == '(' || byte == ')' || byte == '*' || byte == '+') {
          mode_ = Mode::kCharset;
        } else {
          mode_ = Mode::kGround;
          escape(byte);
        }
        break;
      case Mode::kCharset:
        mode_ = Mode::kGround;  // a character set: every glyph comes as UTF-8
        break;
      case Mode::kCsi:
        // A byte from 0x40 to 0x7E ends the sequence. Those before it are collected, so ESC [ 2 ;
        // 5 H calls csi with "2;5" and 'H'.
        if (byte >= 0x40 && byte <= 0x7E) {
          mode_ = Mode::kGround;
          csi(sequence_, static_cast<char>(byte));
        } else {
          sequence_ += static_cast<char>(byte);
        }
        break;
    }
  }
}

void TerminalModel::control(unsigned char byte) {
  switch (byte) {
    case '\r':
      state_.column = 1;
      state_.pendingWrap = false;
      break;
    case '\n':
    case '\v':
    case '\f':
      lineFeed();
      break;
    case '\b':
      if (state_.column > 1) --state_.column;
      state_.pendingWrap = false;
      break;
    case '\t':
      // Tab stops stand at 9, 17, 25 and so on: column 9 goes to 8 / 8 * 8 + 9 = 17, and column 78
      // would go to 81 but is held at 80.
      state_.column = std::min(kModelColumns, (state_.column - 1) / 8 * 8 + 9);
      break;
    case 0x07:
    case 0x00:
    case 0x0F:  // shift in: back to the usual character set
      break;
    default:
      unknown(std::string(1, static_cast<char>(byte)));
  }
}

void TerminalModel::escape(unsigned char final) {
  switch (final) {
    case '7':
      savedRow_ = state_.row;
      savedColumn_ = state_.column;
      break;
    case '8':
      state_.row = savedRow_;
      state_.column = savedColumn_;
      state_.pendingWrap = false;
      break;
    case 'D':
      lineFeed();
      break;
    case 'E':
      lineFeed();
      state_.column = 1;
      break;
    case 'M':
      // The reverse of a line feed: at the top of the scroll region the text moves down instead of
      // the cursor moving up.
      if (state_.row == scrollTop_)
        scrollDown(scrollTop_, scrollBottom_, 1);
      else if (state_.row > 1)
        --state_.row;
      break;
    case '=':
    case '>':
      break;
    default:
      unknown(std::string("\x1b") + static_cast<char>(final));
  }
}

void TerminalModel::csi(const std::string& parameters, char final) {
  const bool isPrivate = !parameters.empty() && (parameters[0] == '?' || parameters[0] == '>');
  const std::vector<int> p = numbers(isPrivate ? parameters.substr(1) : parameters);
  TerminalState& s = state_;
  const int n = parameter(p, 0, 1);
  const bool movesCursor = std::string("HfABCDGd`EF").find(final) != std::string::npos;
  // A move cancels a waiting wrap; otherwise the next glyph would start a new line instead of
  // landing where the cursor was put.
  if (movesCursor) s.pendingWrap = false;
  switch (final) {
    case 'H':
    case 'f':
      s.row = std::clamp(parameter(p, 0, 1), 1, kModelRows);
      s.column = std::clamp(parameter(p, 1, 1), 1, kModelColumns);
      break;
    case 'A':
      s.row = std::max(1, s.row - n);
      break;
    case 'B':
      s.row = std::min(kModelRows, s.row + n);
      break;
    case 'C':
      s.column = std::min(kModelColumns, s.column + n);
      break;
    case 'D':
      s.column = std::max(1, s.column - n);
      break;
    case 'G':
    case '`':
      s.column = std::clamp(n, 1, kModelColumns);
      break;
    case 'd':
      s.row = std::clamp(n, 1, kModelRows);
      break;
    case 'E':
      s.row = std::min(kModelRows, s.row + n);
      s.column = 1;
      break;
    case 'F':
      s.row = std::max(1, s.row - n);
      s.column = 1;
      break;
    case 'K': {
      // Here 0 and 1 mean different things, so p[0] is read directly: parameter would turn a 0
      // into its fallback.
      const int how = p[0] < 0 ? 0 : p[0];
      if (how == 0) blank(s.row, s.column, kModelColumns);
      if (how == 1) blank(s.row, 1, s.column);
      if (how == 2) blank(s.row, 1, kModelColumns);
      break;
    }
    case 'J': {
      const int how = p[0] < 0 ? 0 : p[0];
      if (how == 0) {
        blank(s.row, s.column, kModelColumns);
        for (int r = s.row + 1; r <= kModelRows; ++r) blank(r, 1, kModelColumns);
      } else if (how == 1) {
        for (int r = 1; r < s.row; ++r) blank(r, 1, kModelColumns);
        blank(s.row, 1, s.column);
      } else {
        for (int r = 1; r <= kModelRows; ++r) blank(r, 1, kModelColumns);
      }
      break;
    }
    case 'X':
      blank(s.row, s.column, std::min(kModelColumns, s.column + n - 1));
      break;
    case '@': {
      Glyph* line = s.cells[s.row - 1];
      // Goes from the right so that each cell is read before it is overwritten. With n = 2 at
      // column 5, column 80 takes 78, column 7 takes 5, and 5 and 6 become blank.
      for (int c = kModelColumns; c >= s.column; --c)
        line[c - 1] = c - n >= s.column ? line[c - n - 1] : Glyph{};
      break;
    }
    case 'P': {
      Glyph* line = s.cells[s.row - 1];
      // Goes from the left for the same reason; with n = 2 the cells of columns 79 and 80 become
      // blank.
      for (int c = s.column; c <= kModelColumns; ++c)
        line[c - 1] = c + n <= kModelColumns ? line[c + n - 1] : Glyph{};
      break;
    }
    case 'L':
      // Rows from the cursor to the region's bottom move down; with the cursor outside the region
      // nothing happens.
      if (s.row >= scrollTop_ && s.row <= scrollBottom_) scrollDown(s.row, scrollBottom_, n);
      break;
    case 'M':
      if (s.row >= scrollTop_ && s.row <= scrollBottom_) scrollUp(s.row, scrollBottom_, n);
      break;
    case 'S':
      scrollUp(scrollTop_, scrollBottom_, n);
      break;
    case 'T':
      scrollDown(scrollTop_, scrollBottom_, n);
      break;
    case 'r':
      scrollTop_ = std::clamp(parameter(p, 0, 1), 1, kModelRows);
      // The bottom is never above the top, and without parameters the region is the whole screen
      // again.
      scrollBottom_ = std::clamp(parameter(p, 1, kModelRows), scrollTop_, kModelRows);
      s.row = 1;
      s.column = 1;
      s.pendingWrap = false;
      break;
    case 'h':
    case 'l': {
      const bool on = final == 'h';
      for (int mode : p) {
        if (isPrivate && mode == 25) s.cursorVisible = on;
        if (isPrivate && mode == 7) autoWrap_ = on;
        if (isPrivate && mode == 1049 && on)
          for (int r = 1; r <= kModelRows; ++r) blank(r, 1, kModelColumns);
        if (!isPrivate && mode == 4) insertMode_ = on;
      }
      break;
    }
    // Accepted without effect: a Glyph holds no colour or attribute, so a change of colour alone
    // leaves the cells equal.
    case 'm':
    case 't':
    case 'p':
    case 'n':
    case 'c':
      break;
    default:
      unknown("\x1b[" + parameters + final);
  }
}

// The wrap is put off until a further glyph comes: the 80th on a row leaves the cursor in column
// 80, and the 81st first moves to the next row. With autoWrap_ off it overwrites column 80
// instead.
void TerminalModel::print(const Glyph& glyph) {
  TerminalState& s = state_;
  if (s.pendingWrap && autoWrap_) {
    s.column = 1;
    lineFeed();
  }
  s.pendingWrap = false;
  Glyph* line = s.cells[s.row - 1];
  if (insertMode_)
    for (int c = kModelColumns; c > s.column; --c) line[c - 1] = line[c - 2];
  line[s.column - 1] = glyph;
  if (s.column == kModelColumns)
    s.pendingWrap = true;
  else
    ++s.column;
}

// Keeps the column. Only the region's bottom row scrolls; below the region the cursor stops at row
// 25.
void TerminalModel::lineFeed() {
  state_.pendingWrap = false;
  if (state_.row == scrollBottom_)
    scrollUp(scrollTop_, scrollBottom_, 1);
  else if (state_.row < kModelRows)
    ++state_.row;
}

// Works from the top down, so each row is copied before it is overwritten. For rows 5 to 10 and
// count 2, rows 5 to 8 take 7 to 10, and 9 and 10 become blank.
void TerminalModel::scrollUp(int top, int bottom, int count) {
  for (int r = top; r <= bottom; ++r) {
    if (r + count <= bottom)
      std::copy(std::begin(state_.cells[r + count - 1]), std::end(state_.cells[r + count - 1]),
                state_.cells[r - 1]);
    else
      blank(r, 1, kModelColumns);
  }
}

// Works from the bottom up, since here the sources lie above their targets.
void TerminalModel::scrollDown(int top, int bottom, int count) {
  for (int r = bottom; r >= top; --r) {
    if (r - count >= top)
      std::copy(std::begin(state_.cells[r - count - 1]), std::end(state_.cells[r - count - 1]),
                state_.cells[r - 1]);
    else
      blank(r, 1, kModelColumns);
  }
}

// Both ends are included; a range with from beyond to changes nothing.
void TerminalModel::blank(int row, int from, int to) {
  for (int c = from; c <= to; ++c) state_.cells[row - 1][c - 1] = Glyph{};
}
