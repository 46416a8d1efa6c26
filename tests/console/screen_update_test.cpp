// screenUpdate against a small terminal that carries out what it is sent:
// whatever controls a terminal has, the bytes must bring it from the shown
// picture to the next one, with a shown cursor where the screen has it.
#include "console/screen_update.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "console/terminfo_controls.h"
#include "text/cp437.h"

namespace {

std::string csi(const char* format, int a, int b = 0) {
  char text[32];
  std::snprintf(text, sizeof text, format, a, b);
  return text;
}

// xterm's controls, with the ones a test leaves out removed.
TerminalControls xtermControls() {
  TerminalControls t;
  t.moveTo = [](int row, int column) { return csi("\x1b[%d;%dH", row, column); };
  t.toColumn = [](int column) { return csi("\x1b[%dG", column); };
  t.toRow = [](int row) { return csi("\x1b[%dd", row); };
  t.right = [](int n) { return csi("\x1b[%dC", n); };
  t.left = [](int n) { return csi("\x1b[%dD", n); };
  t.up = [](int n) { return csi("\x1b[%dA", n); };
  t.down = [](int n) { return csi("\x1b[%dB", n); };
  t.right1 = "\x1b[C";
  t.left1 = "\b";
  t.up1 = "\x1b[A";
  t.carriageReturn = "\r";
  t.eraseCharacters = [](int n) { return csi("\x1b[%dX", n); };
  t.eraseLine = "\x1b[K";
  t.clearScreen = "\x1b[H\x1b[2J";
  t.showCursor = "\x1b[?25h";
  t.hideCursor = "\x1b[?25l";
  t.marginsOff = "\x1b[?7l";
  t.marginsOn = "\x1b[?7h";
  t.glyph = [](unsigned char byte) { return cp437ToUtf8(byte); };
  return t;
}

// A terminal that understands xtermControls() and no more (a repeat, CSI n
// b, fails the test), and the reverse index of screen's cuu1: glyphs wait at the last column to
// wrap; with scrollsAtLastCell, a glyph written into the last cell with the margins on scrolls the
// screen, as on a terminal without xenl.
struct Terminal {
  unsigned char cells[kScreenRows][kScreenColumns];
  int row = 1, column = 1;
  bool pendingWrap = false, shown = true, margins = true, scrollsAtLastCell = false;

  Terminal() { std::fill(&cells[0][0], &cells[0][0] + sizeof cells, ' '); }

  void scroll() {
    for (int r = 1; r < kScreenRows; ++r)
      std::copy(cells[r], cells[r] + kScreenColumns, cells[r - 1]);
    std::fill(cells[kScreenRows - 1], cells[kScreenRows - 1] + kScreenColumns, ' ');
  }
  void glyph(unsigned char byte) {
    if (pendingWrap) {
      column = 1;
      if (row == kScreenRows)
        scroll();
      else
        ++row;
    }
    pendingWrap = false;
    cells[row - 1][column - 1] = byte;
    if (row == kScreenRows && column == kScreenColumns && margins && scrollsAtLastCell) {
      scroll();
      column = 1;
    } else if (column == kScreenColumns) {
      pendingWrap = margins;
    } else {
      ++column;
    }
  }
  void control(const std::string& parameters, char final) {
    int a = 0, b = 0;
    const bool isPrivate = !parameters.empty() && parameters[0] == '?';
    std::sscanf(parameters.c_str() + (isPrivate ? 1 : 0), "%d;%d", &a, &b);
    pendingWrap = false;
    switch (final) {
      case 'H':
        row = a ? a : 1;
        column = b ? b : 1;
        break;
      case 'G':
        column = a;
        break;
      case 'd':
        row = a;
        break;
      case 'C':
        column += a ? a : 1;
        break;
      case 'D':
        column -= a;
        break;
      case 'A':
        row -= a ? a : 1;
        break;
      case 'B':
        row += a;
        break;
      case 'X':
        std::fill(cells[row - 1] + column - 1, cells[row - 1] + column - 1 + a, ' ');
        break;
      case 'K':
        std::fill(cells[row - 1] + column - 1, cells[row - 1] + kScreenColumns, ' ');
        break;
      case 'J':
        std::fill(&cells[0][0], &cells[0][0] + sizeof cells, ' ');
        break;
      case 'h':
      case 'l':
        if (a == 25) shown = final == 'h';
        if (a == 7) margins = final == 'h';
        break;
      default:
        ADD_FAILURE() << "unknown control " << parameters << final;
    }
    ASSERT_TRUE(row >= 1 && row <= kScreenRows && column >= 1 && column <= kScreenColumns)
        << "cursor moved off the screen to " << row << "," << column;
  }
  void feed(const std::string& bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      const unsigned char byte = static_cast<unsigned char>(bytes[i]);
      if (byte == 0x1B && i + 1 < bytes.size() && bytes[i + 1] == 'M') {  // reverse index
        ASSERT_GT(row, 1) << "reverse index on the top row scrolls";
        --row;
        pendingWrap = false;
        ++i;
      } else if (byte == 0x1B) {
        std::size_t end = i + 2;
        while (end < bytes.size() && !(bytes[end] >= 0x40 && bytes[end] <= 0x7E)) ++end;
        control(bytes.substr(i + 2, end - i - 2), bytes[end]);
        i = end;
      } else if (byte == '\r') {
        column = 1;
        pendingWrap = false;
      } else if (byte == '\b') {
        --column;
        pendingWrap = false;
      } else if (byte >= 0xC0) {
        const std::size_t length = byte >= 0xE0 ? 3 : 2;
        glyph(static_cast<unsigned char>(unicodeToCp437(decode(bytes.substr(i, length)))));
        i += length - 1;
      } else {
        glyph(byte);
      }
    }
  }
  static char32_t decode(const std::string& utf8) {
    const unsigned char lead = static_cast<unsigned char>(utf8[0]);
    char32_t point = lead & (utf8.size() == 3 ? 0x0F : 0x1F);
    for (std::size_t i = 1; i < utf8.size(); ++i) point = (point << 6) | (utf8[i] & 0x3F);
    return point;
  }
};

// Random pictures that change a little or a lot from one to the next: text,
// runs of one glyph, blanked stretches, and the cursor somewhere, shown or not.
class Pictures {
 public:
  explicit Pictures(unsigned seed) : random_(seed) {
    std::fill(&picture_.cells[0][0], &picture_.cells[0][0] + sizeof picture_.cells, ' ');
  }
  const TerminalPicture& next() {
    const int edits = pick(3) == 0 ? 40 : 1 + pick(4);
    for (int e = 0; e < edits; ++e) {
      const int row = 1 + pick(kScreenRows), column = 1 + pick(kScreenColumns);
      const int length = 1 + pick(kScreenColumns - column + 1);
      const unsigned char glyphs[] = {' ', ' ', 'a', 'b', 'x', 0xCD, 0xFB};
      const int kind = pick(3);
      const unsigned char one = glyphs[pick(std::size(glyphs))];
      for (int c = column; c < column + length; ++c)
        picture_.cells[row - 1][c - 1] = kind == 0 ? glyphs[pick(std::size(glyphs))] : one;
    }
    picture_.cursorRow = 1 + pick(kScreenRows);
    picture_.cursorColumn = 1 + pick(kScreenColumns);
    picture_.cursorShown = pick(2) == 0;
    return picture_;
  }
  int pick(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(random_); }

 private:
  std::mt19937 random_;
  TerminalPicture picture_{};
};

void expectShows(const Terminal& terminal, const TerminalPicture& picture, int step) {
  for (int r = 0; r < kScreenRows; ++r)
    ASSERT_EQ(std::string(terminal.cells[r], terminal.cells[r] + kScreenColumns),
              std::string(picture.cells[r], picture.cells[r] + kScreenColumns))
        << "row " << r + 1 << " after update " << step;
  ASSERT_EQ(terminal.shown, picture.cursorShown) << "after update " << step;
  if (picture.cursorShown) {
    ASSERT_EQ(terminal.row, picture.cursorRow) << "after update " << step;
    ASSERT_EQ(terminal.column, picture.cursorColumn) << "after update " << step;
  }
}

TEST(ScreenUpdate, BringsTheTerminalToEveryPictureWhateverControlsItHas) {
  struct Case {
    const char* name;
    void (*leaveOut)(TerminalControls&);
  } cases[] = {
      {"all of xterm's", [](TerminalControls&) {}},
      {"no erasing",
       [](TerminalControls& t) {
         t.eraseCharacters = nullptr;
         t.eraseLine.clear();
       }},
      {"el but no ech", [](TerminalControls& t) { t.eraseCharacters = nullptr; }},
      {"only cup, clear and the cursor switches",
       [](TerminalControls& t) {
         const TerminalControls all = t;
         t = TerminalControls{};
         t.moveTo = all.moveTo;
         t.clearScreen = all.clearScreen;
         t.showCursor = all.showCursor;
         t.hideCursor = all.hideCursor;
         t.glyph = all.glyph;
       }},
      {"relative moves but no hpa, vpa or clear",
       [](TerminalControls& t) {
         t.toColumn = nullptr;
         t.toRow = nullptr;
         t.clearScreen.clear();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TerminalControls controls = xtermControls();
    c.leaveOut(controls);
    const ControlCosts costs = costsOf(controls);
    Terminal terminal;
    ShownTerminal shown;
    Pictures pictures(7);
    for (int step = 0; step < 300; ++step) {
      const TerminalPicture& next = pictures.next();
      terminal.feed(screenUpdate(controls, costs, shown, next));
      ASSERT_NO_FATAL_FAILURE(expectShows(terminal, next, step));
    }
  }
}

TEST(ScreenUpdate, TheLastCellNeverScrollsTheScreen) {
  for (const bool marginsCanBeTurnedOff : {true, false}) {
    SCOPED_TRACE(marginsCanBeTurnedOff ? "with rmam and smam" : "without them");
    TerminalControls controls = xtermControls();
    controls.lastCellScrolls = true;
    if (!marginsCanBeTurnedOff) controls.marginsOff = controls.marginsOn = "";
    const ControlCosts costs = costsOf(controls);
    Terminal terminal;
    terminal.scrollsAtLastCell = true;
    ShownTerminal shown;
    TerminalPicture picture{};
    std::fill(&picture.cells[0][0], &picture.cells[0][0] + sizeof picture.cells, 'z');
    terminal.feed(screenUpdate(controls, costs, shown, picture));
    // Without a way to write it the last cell is left as it was (blank).
    if (!marginsCanBeTurnedOff) picture.cells[kScreenRows - 1][kScreenColumns - 1] = ' ';
    ASSERT_NO_FATAL_FAILURE(expectShows(terminal, picture, 0));
  }
}

TEST(ScreenUpdate, SendsOnlyWhatChanged) {
  const TerminalControls controls = xtermControls();
  const ControlCosts costs = costsOf(controls);
  ShownTerminal shown;
  TerminalPicture picture{};
  std::fill(&picture.cells[0][0], &picture.cells[0][0] + sizeof picture.cells, ' ');
  picture.cursorRow = 8;
  picture.cursorColumn = 12;
  picture.cursorShown = true;
  screenUpdate(controls, costs, shown, picture);
  EXPECT_EQ(screenUpdate(controls, costs, shown, picture), "");
  // A key typed into a field: its glyph at the cursor, which moves on.
  picture.cells[7][11] = '7';
  picture.cursorColumn = 13;
  EXPECT_EQ(screenUpdate(controls, costs, shown, picture), "7");
  // The marker moving down a row with the cursor hidden.
  picture.cursorShown = false;
  screenUpdate(controls, costs, shown, picture);
  picture.cells[4][1] = 0xFB;
  screenUpdate(controls, costs, shown, picture);
  picture.cells[4][1] = ' ';
  picture.cells[5][1] = 0xFB;
  EXPECT_EQ(screenUpdate(controls, costs, shown, picture), "\b \x1b[6d\b\xE2\x88\x9A");
}

// A glyph longer than the table's slot is written whole, beside short ones,
// and an update longer than the kept buffer comes out in full.
TEST(ScreenUpdate, LongGlyphsAndLongUpdatesAreWrittenWhole) {
  TerminalControls controls = xtermControls();
  const std::string wide = "<glyph of W>";
  controls.glyph = [wide](unsigned char byte) { return byte == 'W' ? wide : cp437ToUtf8(byte); };
  const ControlCosts costs = costsOf(controls);
  ShownTerminal shown;
  TerminalPicture picture{};
  std::fill(&picture.cells[0][0], &picture.cells[0][0] + sizeof picture.cells, ' ');
  picture.cursorShown = false;
  screenUpdate(controls, costs, shown, picture);
  picture.cells[0][0] = picture.cells[0][2] = 'W';
  picture.cells[0][1] = 0xFB;
  EXPECT_EQ(screenUpdate(controls, costs, shown, picture), wide + "\xE2\x88\x9A" + wide);
  std::fill(&picture.cells[0][0], &picture.cells[0][0] + sizeof picture.cells, 'W');
  const std::string all = screenUpdate(controls, costs, shown, picture);
  std::size_t count = 0;
  for (std::size_t at = all.find(wide); at != std::string::npos; at = all.find(wide, at + 1))
    ++count;
  EXPECT_EQ(count, std::size_t{kScreenRows * kScreenColumns - 2});
}

// The controls of real terminfo entries that list rep: a long run of one
// glyph is written out in full and never repeated, since many terminals of
// those names ignore rep; blanks are still erased with ech and el.
TEST(ScreenUpdate, TerminfoEntriesThatListRepeatNeverGetIt) {
  for (const char* name : {"xterm-256color", "xterm"}) {
    SCOPED_TRACE(name);
    TerminalControls controls;
    if (!terminfoControlsOf(name, true, controls)) {
      std::printf("terminfo has no %s; not checked\n", name);
      continue;
    }
    const ControlCosts costs = costsOf(controls);
    Terminal terminal;
    ShownTerminal shown;
    TerminalPicture picture{};
    picture.cursorShown = false;
    std::fill(&picture.cells[0][0], &picture.cells[0][0] + sizeof picture.cells, 'z');
    terminal.feed(screenUpdate(controls, costs, shown, picture));
    ASSERT_NO_FATAL_FAILURE(expectShows(terminal, picture, 0));

    // Row 3: 70 of one glyph; row 5: a rule; row 7: blanks within text;
    // row 9: blanks to the end.
    std::fill(picture.cells[2] + 4, picture.cells[2] + 74, 'x');
    std::fill(picture.cells[4], picture.cells[4] + kScreenColumns, 0xCD);
    std::fill(picture.cells[6] + 9, picture.cells[6] + 69, ' ');
    std::fill(picture.cells[8] + 19, picture.cells[8] + kScreenColumns, ' ');
    const std::string bytes = screenUpdate(controls, costs, shown, picture);
    terminal.feed(bytes);
    ASSERT_NO_FATAL_FAILURE(expectShows(terminal, picture, 1));
    EXPECT_FALSE(std::regex_search(bytes, std::regex("\x1b\\[[0-9]*b"))) << "a repeat was sent";
    EXPECT_NE(bytes.find("\x1b[60X"), std::string::npos) << "the blanks in row 7 by ech";
    EXPECT_NE(bytes.find("\x1b[K"), std::string::npos) << "the rest of row 9 by el";
  }
}

// A framed window cleared on a terminal without ech (as screen and tmux
// are): each row's rest is erased with el and the frame's right side
// written again, far fewer bytes than blanks over the whole width; no ech
// is ever sent. With real terminfo entries where terminfo has them.
TEST(ScreenUpdate, WithoutEchTheRestOfALineIsErasedAndWhatFollowsWrittenAgain) {
  TerminalControls xterm = xtermControls();
  xterm.eraseCharacters = nullptr;
  std::vector<std::pair<std::string, TerminalControls>> terminals = {{"xterm without ech", xterm}};
  for (const char* name : {"screen", "tmux-256color", "vt100"}) {
    TerminalControls controls;
    if (terminfoControlsOf(name, true, controls))
      terminals.emplace_back(name, controls);
    else
      std::printf("terminfo has no %s; not checked\n", name);
  }
  for (const auto& [name, controls] : terminals) {
    SCOPED_TRACE(name);
    const ControlCosts costs = costsOf(controls);
    Terminal terminal;
    ShownTerminal shown;
    TerminalPicture picture{};
    picture.cursorShown = true;  // vt100 cannot hide it
    picture.cursorRow = 3;
    picture.cursorColumn = 2;
    std::fill(&picture.cells[0][0], &picture.cells[0][0] + sizeof picture.cells, ' ');
    for (int r = 3; r <= 23; ++r) {
      picture.cells[r - 1][0] = picture.cells[r - 1][kScreenColumns - 1] = 0xBA;
      std::fill(picture.cells[r - 1] + 1, picture.cells[r - 1] + kScreenColumns - 1, 'q');
    }
    terminal.feed(screenUpdate(controls, costs, shown, picture));
    ASSERT_NO_FATAL_FAILURE(expectShows(terminal, picture, 0));

    for (int r = 3; r <= 23; ++r)
      std::fill(picture.cells[r - 1] + 1, picture.cells[r - 1] + kScreenColumns - 1, ' ');
    const std::string bytes = screenUpdate(controls, costs, shown, picture);
    terminal.feed(bytes);
    ASSERT_NO_FATAL_FAILURE(expectShows(terminal, picture, 1));
    // Per row at most a move to column 2, el, a move to column 80 and the
    // side's three bytes (78 blanks a row without el).
    EXPECT_LE(bytes.size(), 21u * (8 + 3 + 8 + 3)) << "blanks written instead of el";
    EXPECT_FALSE(std::regex_search(bytes, std::regex("\x1b\\[[0-9]*X"))) << "ech was sent";
  }
}

}  // namespace
