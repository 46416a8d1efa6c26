/*
 * Drives the console's drawing calls and checks the cursor, the cells and the bytes put out for
 * them. Positions go in counted from 1 at the window's corner, while the checks read rows and
 * columns of the whole screen, so many cases turn on the offset between the two. The window limits
 * where the cursor can be placed and what a window clear blanks, but not where printed text goes.
 */
#include <gtest/gtest.h>

#include <string>

#include "console/screen.h"
#include "tests/support/fixtures.h"

using ScreenTest = ConsoleTest;

namespace {

// Windows of the shapes programs draw in: inside a frame, and two lower
// parts of it.
constexpr TextWindow kFramed{3, 2, 23, 79};
constexpr TextWindow kLowerPart{5, 2, 23, 79};
constexpr TextWindow kBottomPane{16, 2, 23, 79};

}  // namespace

// A position becomes window corner plus position minus one, then is limited to the window's edges.
// In kFramed, row 22 gives 3 + 22 - 1 = 24, cut to 23, and column 11 gives 2 + 11 - 1 = 12.
TEST_F(ScreenTest, PositionsAreClampedIntoTheWindow) {
  struct Case {
    TextWindow window;
    int row, column;
    int screenRow, screenColumn;
  } cases[] = {
      {kFramed, 22, 11, 23, 12},      {kFramed, 1, 1, 3, 2},          {kFramed, 0, -5, 3, 2},
      {kFramed, 30, 200, 23, 79},     {kLowerPart, 21, 19, 23, 20},   {kBottomPane, 8, 67, 23, 68},
      {kWholeScreen, 25, 80, 25, 80}, {kWholeScreen, 26, 81, 25, 80},
  };
  for (const Case& c : cases) {
    setTextWindow(c.window);
    setTextPosition(c.row, c.column);
    EXPECT_EQ(cursorRow(), c.screenRow) << c.row << "," << c.column;
    EXPECT_EQ(cursorColumn(), c.screenColumn) << c.row << "," << c.column;
  }
}

TEST_F(ScreenTest, SettingAWindowMovesTheCursorToItsCorner) {
  setTextWindow(16, 2, 23, 79);
  EXPECT_EQ(cursorRow(), 16);
  EXPECT_EQ(cursorColumn(), 2);
  setTextWindow(0, 0, 99, 99);  // limited to the screen
  EXPECT_EQ(activeWindow().top, 1);
  EXPECT_EQ(activeWindow().bottom, 25);
  EXPECT_EQ(activeWindow().right, 80);
}

TEST_F(ScreenTest, PrintingIsNotClippedAndWrapsAfterColumn80) {
  setTextWindow(kFramed);
  // Column 75 of a window that starts at column 2 is screen column 76, so five letters fit up to
  // column 80. The rest go on in column 1, left of the window's edge.
  setTextPosition(1, 75);
  printText("%s", "abcdefghij");
  EXPECT_EQ(textAt(3, 76, 5), "abcde");
  EXPECT_EQ(textAt(4, 1, 5), "fghij");
  EXPECT_EQ(cursorRow(), 4);
  EXPECT_EQ(cursorColumn(), 6);
}

TEST_F(ScreenTest, LineFeedGoesToColumnOneOfTheNextScreenRow) {
  setTextWindow(kFramed);
  setTextPosition(2, 10);
  printText("ab\ncd");
  EXPECT_EQ(textAt(4, 11, 2), "ab");
  EXPECT_EQ(textAt(5, 1, 2), "cd");
}

// A line end anywhere in texts of every length up to 20 (eight bytes at a
// time and the rest are tested for them), next to bytes just above '\r'.
TEST_F(ScreenTest, ALineEndAnywhereInATextIsTakenAsOne) {
  for (const char end : {'\n', '\r'})
    for (std::size_t length = 1; length <= 20; ++length)
      for (std::size_t at = 0; at < length; ++at) {
        resetScreen();
        std::string text(length, '\x0e');
        text[at] = end;
        setTextPosition(3, 40);
        printBytes(text.data(), text.size());
        const int row = end == '\n' ? 4 : 3;
        // Either line end returns to column 1 and the bytes after it are printed from there: with
        // length 20 and the end at 7, 12 bytes follow and the cursor stops in column 13.
        const int column = 1 + static_cast<int>(length - at - 1);
        EXPECT_EQ(cursorRow(), row) << int(end) << " at " << at << " of " << length;
        EXPECT_EQ(cursorColumn(), column) << int(end) << " at " << at << " of " << length;
        EXPECT_EQ(screenCell(3, 40 + static_cast<int>(at)), ' ') << at << " of " << length;
      }
}

TEST_F(ScreenTest, OutputBeyondTheBottomRightScrollsTheWholeScreen) {
  setTextPosition(1, 1);
  printText("top");
  setTextPosition(2, 1);
  printText("second");
  setTextPosition(25, 79);
  printText("XY");  // fills the last cell; the cursor moves below the screen
  // Filling the last cell scrolls at once, so "second" moves up to row 1 and "XY" to row 24; the
  // line feed printed later scrolls once more.
  EXPECT_EQ(row(1), "second");
  EXPECT_EQ(textAt(24, 79, 2), "XY");
  EXPECT_EQ(row(25), "");
  EXPECT_EQ(cursorRow(), 25);
  EXPECT_EQ(cursorColumn(), 1);
  printText("\nz");
  EXPECT_EQ(row(23), std::string(78, ' ') + "XY");
  EXPECT_EQ(row(25), "z");
}

TEST_F(ScreenTest, ClearWindowTouchesOnlyTheWindow) {
  // Filling row 25 up to its last cell scrolls the screen and leaves that row blank, so the checks
  // for '#' end at row 24.
  for (int r = 1; r <= 25; ++r) {
    setTextPosition(r, 1);
    printText("%s", std::string(80, '#').c_str());
  }
  setTextWindow(kBottomPane);
  // Setting the window already put the cursor in its corner; moving it away lets the checks show
  // that the clear brings it back.
  setTextPosition(3, 3);
  clearWindow();
  EXPECT_EQ(cursorRow(), 16);
  EXPECT_EQ(cursorColumn(), 2);
  EXPECT_EQ(row(15), std::string(80, '#'));
  for (int r = 16; r <= 23; ++r) EXPECT_EQ(row(r), "#" + std::string(78, ' ') + "#") << r;
  EXPECT_EQ(row(24), std::string(80, '#'));
  clearWholeScreen();
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(row(r), "");
  EXPECT_EQ(cursorRow(), 16) << "the cursor goes to the window's corner";
}

TEST_F(ScreenTest, CodePage437BytesAreKeptAndShownAsUnicode) {
  printText("%c%c%c%c", 201, 205, 0xFB, 0x82);
  EXPECT_EQ(screenCell(1, 1), 201);
  EXPECT_EQ(screenCell(1, 3), 0xFB);
  EXPECT_EQ(row(1), "╔═√é");
  EXPECT_EQ(console.output(), "\xC9\xCD\xFB\x82");
}

TEST_F(ScreenTest, LongFormattedTextIsPrintedWhole) {
  const std::string text(1000, 'k');
  printText("%s!", text.c_str());
  EXPECT_EQ(console.output().size(), 1001u);
  EXPECT_EQ(textAt(13, 41, 1), "!");  // 1000 cells fill 12.5 rows
}
