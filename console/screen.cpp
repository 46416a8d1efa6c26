/*
 * Text goes into one static grid first and to the backend afterwards. printText formats and hands
 * its bytes to printBytes, which copies them straight into the row or, when they reach past it or
 * hold line ends, feeds them one by one through Screen::put. The cursor is kept in screen
 * coordinates; the window only offsets setTextPosition, bounds clearWindow and gives the corner
 * the cursor returns to, so printing and scrolling ignore it. The read-back functions change
 * nothing.
 */
#include "console/screen.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include "console/backend.h"
#include "text/cp437.h"

namespace {

int clampTo(int value, int low, int high) {
  if (value < low) return low;
  if (value > high) return high;
  return value;
}

// False when none of count bytes is below '\r' + 1, so that neither '\n' nor
// '\r' is among them: eight bytes at a time, the last eight overlapping the
// ones before (a byte x of a word is below n where (x - n) & ~x has its top
// bit, exactly for n up to 128).
bool mayHoldLineEnd(const char* bytes, std::size_t count) {
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  constexpr std::uint64_t kTops = 0x8080808080808080;
  constexpr std::uint64_t kBelow = kOnes * ('\r' + 1);
  if (count < 8) {
    for (std::size_t i = 0; i < count; ++i)
      if (static_cast<unsigned char>(bytes[i]) <= '\r') return true;
    return false;
  }
  std::uint64_t word;
  // Stops before the final word, which is loaded from the end instead: 12 bytes are read as words
  // at 0 and 4, and exactly 8 skip the loop.
  for (std::size_t i = 0; i + 8 < count; i += 8) {
    std::memcpy(&word, bytes + i, 8);
    if ((word - kBelow) & ~word & kTops) return true;
  }
  std::memcpy(&word, bytes + count - 8, 8);
  return ((word - kBelow) & ~word & kTops) != 0;
}

// The grid, the active window and the cursor (screen coordinates). Made at
// compile time as resetScreen leaves it, so that it is ready before any
// constructor of another file prints.
struct Screen {
  unsigned char cells[kScreenRows][kScreenColumns];
  TextWindow window = kWholeScreen;
  int row = 1;
  int column = 1;
  bool visible = true;

  constexpr Screen() : cells{} { blank(kWholeScreen); }

  constexpr void blank(const TextWindow& area) {
    for (int r = area.top; r <= area.bottom; ++r)
      for (int c = area.left; c <= area.right; ++c) cells[r - 1][c - 1] = ' ';
  }

  void scroll() {
    // Source and destination overlap by 23 rows, so this has to be memmove.
    std::memmove(cells[0], cells[1], sizeof cells - sizeof cells[0]);
    std::memset(cells[kScreenRows - 1], ' ', kScreenColumns);
  }

  void nextRow() {
    column = 1;
    if (++row > kScreenRows) {
      scroll();
      row = kScreenRows;
    }
  }

  void put(unsigned char byte) {
    if (byte == '\n') {
      nextRow();
      return;
    }
    if (byte == '\r') {
      column = 1;
      return;
    }
    cells[row - 1][column - 1] = byte;
    // The wrap comes with the glyph in column 80, not with the next one, so a glyph written at row
    // 25, column 80 scrolls the screen at once.
    if (++column > kScreenColumns) nextRow();
  }

  void toWindowCorner() {
    row = window.top;
    column = window.left;
  }
};

constinit Screen screen;

}  // namespace

void setTextWindow(int top, int left, int bottom, int right) {
  TextWindow& window = screen.window;
  // Top and left are settled first because they are the lower limits for bottom and right: (10, 5,
  // 3, 90) becomes (10, 5, 10, 80).
  window.top = clampTo(top, 1, kScreenRows);
  window.left = clampTo(left, 1, kScreenColumns);
  window.bottom = clampTo(bottom, window.top, kScreenRows);
  window.right = clampTo(right, window.left, kScreenColumns);
  screen.toWindowCorner();
}

void setTextWindow(const TextWindow& area) {
  setTextWindow(area.top, area.left, area.bottom, area.right);
}

void setTextPosition(int windowRow, int windowColumn) {
  const TextWindow& window = screen.window;
  screen.row = window.top + clampTo(windowRow, 1, window.bottom - window.top + 1) - 1;
  screen.column = window.left + clampTo(windowColumn, 1, window.right - window.left + 1) - 1;
}

void printText(const char* format, ...) {
  char small[256];
  std::va_list args;
  va_start(args, format);
  std::va_list again;
  // The first vsnprintf uses up args, so a second pass over a long text needs its own copy; each
  // return path must end both.
  va_copy(again, args);
  const int length = std::vsnprintf(small, sizeof small, format, args);
  va_end(args);
  if (length < 0) {
    va_end(again);
    return;
  }
  const char* text = small;
  std::vector<char> large;
  // length leaves out the terminating zero, so 255 characters still fit in small and 256 need the
  // larger buffer.
  if (static_cast<std::size_t>(length) >= sizeof small) {
    large.resize(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(large.data(), large.size(), format, again);
    text = large.data();
  }
  va_end(again);
  printBytes(text, static_cast<std::size_t>(length));
}

// The direct copy must leave the cursor on column 80 or before: from column 71, nine bytes qualify
// and a tenth goes through put to wrap. The word test may answer yes for a harmless byte such as a
// tab, so memchr then looks for the real line ends.
void printBytes(const char* bytes, std::size_t count) {
  // Glyphs that end before the last column go in at once.
  const bool plain = static_cast<std::size_t>(kScreenColumns - screen.column) >= count &&
                     (!mayHoldLineEnd(bytes, count) ||
                      (!std::memchr(bytes, '\n', count) && !std::memchr(bytes, '\r', count)));
  if (plain) {
    std::memcpy(&screen.cells[screen.row - 1][screen.column - 1], bytes, count);
    screen.column += static_cast<int>(count);
  } else {
    for (std::size_t i = 0; i < count; ++i) screen.put(static_cast<unsigned char>(bytes[i]));
  }
  consoleBackend().written(bytes, count);
}

void clearWindow() {
  screen.blank(screen.window);
  screen.toWindowCorner();
}

void clearWholeScreen() {
  screen.blank(kWholeScreen);
  screen.toWindowCorner();
}

void showCursor() { screen.visible = true; }
void hideCursor() { screen.visible = false; }

unsigned char screenCell(int screenRow, int screenColumn) {
  const int r = clampTo(screenRow, 1, kScreenRows) - 1;
  return screen.cells[r][clampTo(screenColumn, 1, kScreenColumns) - 1];
}

void copyScreenCells(unsigned char (&cells)[kScreenRows][kScreenColumns]) {
  std::memcpy(cells, screen.cells, sizeof cells);
}

std::string screenRowBytes(int screenRow) {
  const int r = clampTo(screenRow, 1, kScreenRows) - 1;
  return std::string(reinterpret_cast<const char*>(screen.cells[r]), kScreenColumns);
}

std::string screenRowText(int screenRow) {
  std::string bytes = screenRowBytes(screenRow);
  const std::size_t end = bytes.find_last_not_of(' ');
  // A row of blanks has no last glyph and is erased from 0, giving an empty text.
  bytes.erase(end == std::string::npos ? 0 : end + 1);
  std::string text;
  for (unsigned char byte : bytes) text += cp437ToUtf8(byte);
  return text;
}

int cursorRow() { return screen.row; }
int cursorColumn() { return screen.column; }
bool cursorVisible() { return screen.visible; }
TextWindow activeWindow() { return screen.window; }

void resetScreen() { screen = Screen(); }
