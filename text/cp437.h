// Code page 437 and Unicode: how a screen byte is shown on a UTF-8 terminal,
// its plain-ASCII stand-in for other terminals, and which byte a typed
// Unicode character is.
#pragma once

#include <string>

// The Unicode code point of a code-page-437 byte (0x20..0x7E map to
// themselves; 0 and the control range show as the classic glyphs).
char32_t cp437ToUnicode(unsigned char byte);
// The byte as UTF-8.
std::string cp437ToUtf8(unsigned char byte);
// A printable ASCII stand-in: box lines become + - |, the check mark *,
// other bytes above 126 and control bytes '?', the blank and 0 a blank.
char cp437ToAscii(unsigned char byte);
// The code-page-437 byte of a code point, or -1 when it has none.
int unicodeToCp437(char32_t codePoint);
// Text in UTF-8 as code-page-437 bytes, by the rules the key decoder
// applies to typed characters: ASCII bytes stay, a character without a byte
// and malformed UTF-8 are dropped.
std::string utf8TextToCp437(const std::string& text);
