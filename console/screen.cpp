#include "console/screen.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include "console/backend.h"
#include "text/cp437.h"

namespace {

unsigned char cells[kScreenRows][kScreenColumns];
TextWindow window = kWholeScreen;
int row = 1;     // cursor, screen coordinates
int column = 1;
bool visible = true;

int clampTo(int value, int low, int high) {
  if (value < low) return low;
  if (value > high) return high;
  return value;
}

void scrollScreen() {
  std::memmove(cells[0], cells[1], sizeof cells - sizeof cells[0]);
  std::memset(cells[kScreenRows - 1], ' ', kScreenColumns);
}

void nextScreenRow() {
  column = 1;
  if (++row > kScreenRows) {
    scrollScreen();
    row = kScreenRows;
  }
}

void putByte(unsigned char byte) {
  if (byte == '\n') {
    nextScreenRow();
    return;
  }
  if (byte == '\r') {
    column = 1;
    return;
  }
  cells[row - 1][column - 1] = byte;
  if (++column > kScreenColumns) nextScreenRow();
}

void blank(const TextWindow& area) {
  for (int r = area.top; r <= area.bottom; ++r)
    std::memset(&cells[r - 1][area.left - 1], ' ', area.right - area.left + 1);
}

struct ScreenInit {
  ScreenInit() { resetScreen(); }
} screenInit;

}  // namespace

void setTextWindow(int top, int left, int bottom, int right) {
  window.top = clampTo(top, 1, kScreenRows);
  window.left = clampTo(left, 1, kScreenColumns);
  window.bottom = clampTo(bottom, window.top, kScreenRows);
  window.right = clampTo(right, window.left, kScreenColumns);
  row = window.top;
  column = window.left;
}

void setTextWindow(const TextWindow& area) {
  setTextWindow(area.top, area.left, area.bottom, area.right);
}

void setTextPosition(int windowRow, int windowColumn) {
  row = window.top + clampTo(windowRow, 1, window.bottom - window.top + 1) - 1;
  column = window.left + clampTo(windowColumn, 1, window.right - window.left + 1) - 1;
}

void printText(const char* format, ...) {
  char small[256];
  std::va_list args;
  va_start(args, format);
  std::va_list again;
  va_copy(again, args);
  const int length = std::vsnprintf(small, sizeof small, format, args);
  va_end(args);
  if (length < 0) {
    va_end(again);
    return;
  }
  const char* text = small;
  std::vector<char> large;
  if (static_cast<std::size_t>(length) >= sizeof small) {
    large.resize(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(large.data(), large.size(), format, again);
    text = large.data();
  }
  va_end(again);
  for (int i = 0; i < length; ++i) putByte(static_cast<unsigned char>(text[i]));
  consoleBackend().written(text, static_cast<std::size_t>(length));
}

void clearWindow() {
  blank(window);
  row = window.top;
  column = window.left;
}

void clearWholeScreen() {
  blank(kWholeScreen);
  row = window.top;
  column = window.left;
}

void showCursor() { visible = true; }
void hideCursor() { visible = false; }

unsigned char screenCell(int screenRow, int screenColumn) {
  return cells[clampTo(screenRow, 1, kScreenRows) - 1][clampTo(screenColumn, 1, kScreenColumns) - 1];
}

std::string screenRowBytes(int screenRow) {
  const int r = clampTo(screenRow, 1, kScreenRows) - 1;
  return std::string(reinterpret_cast<const char*>(cells[r]), kScreenColumns);
}

std::string screenRowText(int screenRow) {
  std::string bytes = screenRowBytes(screenRow);
  const std::size_t end = bytes.find_last_not_of(' ');
  bytes.erase(end == std::string::npos ? 0 : end + 1);
  std::string text;
  for (unsigned char byte : bytes) text += cp437ToUtf8(byte);
  return text;
}

int cursorRow() { return row; }
int cursorColumn() { return column; }
bool cursorVisible() { return visible; }
TextWindow activeWindow() { return window; }

void resetScreen() {
  std::memset(cells, ' ', sizeof cells);
  window = kWholeScreen;
  row = 1;
  column = 1;
  visible = true;
}
