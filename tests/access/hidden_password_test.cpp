#include "access/hidden_password.h"

#include <cstring>
#include <string>

#include "console/screen.h"
#include "tests/support/fixtures.h"

namespace {

class HiddenPasswordTest : public ConsoleTest {};

TEST_F(HiddenPasswordTest, StoresEveryKeyUntilEnterWithoutEcho) {
  struct Case {
    std::string keys;  // without the final Enter
    std::string stored;
  };
  const Case cases[] = {
      {"", ""},
      {"Pa s", "Pa s"},
      // Backspace and Esc are characters, not edits.
      {"abc\bc", "abc\bc"},
      {"a\x1b", "a\x1b"},
      // An extended key's leading 0 ends the string.
      {std::string("ab\0H", 4), "ab"},
      {std::string(kTypedPasswordLimit, 'k'), std::string(kTypedPasswordLimit, 'k')},
      // Keys beyond the bound are read and dropped.
      {std::string(40, 'x') + "yz", std::string(kTypedPasswordLimit, 'x')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    console.addText(c.keys);
    console.addKeys({13, 'n'});
    char buffer[kTypedPasswordSize + 8];
    std::memset(buffer, '#', sizeof buffer);
    readHiddenPassword(buffer);
    EXPECT_EQ(std::string(buffer), c.stored);
    // Nothing beyond the buffer's size was touched.
    for (std::size_t i = kTypedPasswordSize; i < sizeof buffer; ++i) EXPECT_EQ(buffer[i], '#');
    // Enter ended the entry; the next key is still waiting.
    EXPECT_EQ(console.keysLeft(), 1u);
    console.nextKey();
  }
  EXPECT_EQ(console.output(), "");
  EXPECT_EQ(cursorRow(), 1);
  EXPECT_EQ(cursorColumn(), 1);
}

}  // namespace
