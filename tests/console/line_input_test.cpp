/*
 * Feeds scripted keys to readLine and readKey and checks the text stored, the screen row and the
 * cursor. The fixture sets a text window and prints a label in it, and most tests then read a
 * field that starts right after the label. Keys are queued before the read, since readKey with
 * none left throws ScriptExhausted.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "console/keys.h"
#include "console/line_input.h"
#include "console/screen.h"
#include "tests/support/fixtures.h"

namespace {

// A pane at the bottom of a frame, as the record editors have.
constexpr TextWindow kBottomPane{16, 2, 23, 79};

class KeyboardTest : public ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    setTextWindow(kBottomPane);
    // Positions count from 1 inside the pane, so row 2 is screen row 16 + 2 - 1 = 17. The label's
    // 7 characters fill pane columns 2 to 8, which puts the field at 9.
    setTextPosition(2, 2);
    printText("Label: ");
  }

  // Reads a line at (2, 9) of the bottom pane (screen row 17, column 10).
  std::string readField(int capacity = 10) {
    char buffer[64];
    // The filler makes a write just past the capacity visible, so the capacity must stay below 64.
    std::memset(buffer, '#', sizeof buffer);
    readLine(2, 9, buffer, capacity);
    EXPECT_EQ(buffer[capacity], '#') << "nothing beyond the capacity";
    return std::string(buffer);
  }
};

}  // namespace

TEST_F(KeyboardTest, LineInputRules) {
  // A capacity of 10 holds nine characters and the terminator: X and Y are dropped, and a
  // backspace after X removes the 9. An arrow key arrives as 0, which is ignored, and a scan code,
  // which is typed as a letter: 72 is H.
  struct Case {
    const char* name;
    std::vector<int> keys;
    std::string text;
    std::string shown;          // screen row 17 from column 1
    bool typedLetters = false;  // codes 128..255 are typed code-page-437 characters
  } cases[] = {
      {"backspace first", {8, 'a', 13}, "a", "  Label: a"},
      {"esc then backspace", {'a', 'b', 27, 8, 13}, "a", "  Label: a"},
      {"enter first", {13}, "", "  Label:"},
      {"tab ignored", {'a', 9, 'b', 13}, "ab", "  Label: ab"},
      {"blank first", {' ', 'x', 13}, " x", "  Label:  x"},
      {"above 126 ignored (keys of an unknown character set)",
       {0x82, 'e', 127, 200, 13},
       "e",
       "  Label: e"},
      {"arrow keys type letters", {0, 72, 0, 75, 0, 77, 0, 80, 13}, "HKMP", "  Label: HKMP"},
      {"control codes ignored", {1, 3, 10, 26, 'z', 13}, "z", "  Label: z"},
      {"full buffer ignores keys",
       {'1', '2', '3', '4', '5', '6', '7', '8', '9', 'X', 'Y', 13},
       "123456789",
       "  Label: 123456789"},
      {"backspace after full",
       {'1', '2', '3', '4', '5', '6', '7', '8', '9', 'X', 8, 'Z', 13},
       "12345678Z",
       "  Label: 12345678Z"},
      // Keys that type code page 437's characters.
      {"accented letters",
       {'J', 0x94, 'r', 'g', ' ', 'M', 0x81, 13},
       "J\x94rg M\x81",
       "  Label: Jörg Mü",
       true},
      {"the whole upper half",
       {0x80, 0x9C, 0xC9, 0xE1, 0xFB, 0xFE, 13},
       "\x80\x9C\xC9\xE1\xFB\xFE",
       "  Label: Ç£╔ß√■",
       true},
      {"backspace removes one",
       {0xA4, 0x82, 8, 'a', 13},
       "\xA4"
       "a",
       "  Label: ña",
       true},
      {"127 and control codes still ignored", {127, 0x8E, 1, 27, 13}, "\x8E", "  Label: Ä", true},
      {"full buffer of letters",
       {0x81, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81, 0x84, 13},
       std::string(9, '\x81'),
       "  Label: üüüüüüüüü",
       true},
  };
  for (const Case& c : cases) {
    // Reading does not clear the field, so the text of the case before is blanked here.
    setTextPosition(2, 9);
    printText("%s", "                    ");
    // Set for each case, as the setting would otherwise carry over from the one before.
    console.setTypesCodePage437Letters(c.typedLetters);
    for (int k : c.keys) console.addKeys({k});
    EXPECT_EQ(readField(), c.text) << c.name;
    // The row comes without trailing blanks, so an empty field shows as "  Label:".
    EXPECT_EQ(row(17), c.shown) << c.name;
    // The read must take every key up to the Enter; one left over would go into the next case.
    EXPECT_EQ(console.keysLeft(), 0u) << c.name;
  }
}

TEST_F(KeyboardTest, LineInputDoesNotClearTheFieldAndLeavesTheCursorAfterTheText) {
  setTextPosition(2, 9);
  printText("abcdef");
  console.addText("7");
  console.addKeys({13});
  EXPECT_EQ(readField(), "7");
  EXPECT_EQ(row(17), "  Label: 7bcdef");
  // The cursor is given in screen coordinates: the field starts at column 10, and one character
  // moves it to 11.
  EXPECT_EQ(cursorColumn(), 11);
  EXPECT_EQ(cursorRow(), 17);
}

TEST_F(KeyboardTest, BackspaceBlanksTheCellAndMovesBack) {
  console.addKeys({'a', 'b', 'c', 8, 8});
  console.addKeys({13});
  EXPECT_EQ(readField(), "a");
  EXPECT_EQ(row(17), "  Label: a");
  EXPECT_EQ(cursorColumn(), 11);
}

TEST_F(KeyboardTest, TinyCapacitiesStoreOnlyTheTerminator) {
  // A capacity of 1 has room for the terminator alone, so both letters are dropped.
  char one[1] = {'#'};
  console.addKeys({'a', 'b', 13});
  readLine(1, 1, one, 1);
  EXPECT_EQ(one[0], 0);
}

TEST_F(KeyboardTest, ReadKeyPassesCodesThrough) {
  // An extended key takes two calls, the 0 first and then its scan code, here 81.
  console.addKeys({0, 81, 'q', 27});
  EXPECT_EQ(readKey(), 0);
  EXPECT_EQ(readKey(), key::kPageDown);
  EXPECT_EQ(readKey(), 'q');
  EXPECT_EQ(readKey(), key::kEscape);
  EXPECT_THROW(readKey(), ScriptExhausted);
}
