// The console screen: one in-memory grid of 25 rows by 80 columns of
// code-page-437 bytes, the active text window and the cursor. It is the only
// truth of what is on screen; the backends (console/backend.h) show it.
//
// Contract, in (row, column) counted from 1:
// - setTextWindow makes a rectangle of screen coordinates the active window
//   (limited to the screen, bottom/right never above top/left) and puts the
//   cursor on its top-left cell.
// - setTextPosition moves the cursor relative to the active window, clamping
//   the row into 1..height and the column into 1..width.
// - printText formats like printf and writes at the cursor without clipping
//   to the window: after screen column 80 it goes on at column 1 of the next
//   screen row; '\n' goes to column 1 of the next screen row and '\r' to
//   column 1 of the same row; moving below row 25 scrolls the whole screen
//   up one row. Every other byte is a glyph. The bytes also reach the
//   backend's written() so a teletype shows them as a stream. printBytes
//   writes count bytes as they are, as printText writes its text.
// - clearWindow blanks the active window, clearWholeScreen all 25 rows; both
//   put the cursor on the active window's top-left cell.
// - showCursor/hideCursor only flip the visibility flag.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

constexpr int kScreenRows = 25;
constexpr int kScreenColumns = 80;

struct TextWindow {
  int top;
  int left;
  int bottom;
  int right;
};

constexpr TextWindow kWholeScreen{1, 1, 25, 80};

void setTextWindow(int top, int left, int bottom, int right);
void setTextWindow(const TextWindow& window);
void setTextPosition(int row, int column);
void printText(const char* format, ...) __attribute__((format(printf, 1, 2)));
void printBytes(const char* bytes, std::size_t count);
void clearWindow();
void clearWholeScreen();
void showCursor();
void hideCursor();

// Read-back, for the backends and the tests. Screen coordinates.
unsigned char screenCell(int row, int column);
// All 25 rows of raw code-page-437 bytes at once.
void copyScreenCells(unsigned char (&cells)[kScreenRows][kScreenColumns]);
// The 80 raw code-page-437 bytes of one screen row.
std::string screenRowBytes(int row);
// The row as text: code-page-437 bytes shown as UTF-8 (see text/cp437.h),
// trailing blanks removed.
std::string screenRowText(int row);
int cursorRow();
int cursorColumn();
bool cursorVisible();
TextWindow activeWindow();

// Back to the state at program start: a blank screen, the whole screen as
// the window, the cursor at (1, 1) and visible.
void resetScreen();
