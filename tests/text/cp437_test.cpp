#include "text/cp437.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Cp437Text, TypedLinesMapUtf8LikeKeys) {
  const struct {
    std::string utf8;
    std::string cp437;
  } cases[] = {
      {"caf\xc3\xa9 1", "caf\x82 1"},
      {"\xe2\x95\x94\xe2\x82\xac!", "\xc9!"},  // a box corner; no euro sign
      {"a\xc3"
       "b\xff\xa9"
       "c",
       "abc"},  // malformed bytes dropped
      {"", ""},
      {"\xc0\xa9x", "x"},          // an overlong form is no character
      {"\xed\xa0\x80y", "y"},      // nor is a surrogate
      {"\xf0\x9f\x98\x80z", "z"},  // beyond code page 437
      {"\xc3", ""},                // cut short at the end
      {"\xe2\x95"
       "Ab",
       "Ab"},  // cut short: what follows stays
  };
  for (const auto& c : cases) EXPECT_EQ(utf8TextToCp437(c.utf8), c.cp437) << c.utf8;
}

// Every byte the screen shows as a character of its own reads back as that
// byte: the two tables agree and name no code point twice.
TEST(Cp437Text, ShownBytesReadBackAsThemselves) {
  for (int byte = 0x20; byte <= 0xFF; ++byte) {
    if (byte == 0x7F) continue;  // the house glyph types as no byte
    const std::string shown = cp437ToUtf8(static_cast<unsigned char>(byte));
    EXPECT_EQ(utf8TextToCp437(shown), std::string(1, static_cast<char>(byte))) << byte;
    EXPECT_EQ(unicodeToCp437(cp437ToUnicode(static_cast<unsigned char>(byte))), byte) << byte;
  }
}

}  // namespace
