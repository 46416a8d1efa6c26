// UTF-8 read one byte at a time, for readers that get their bytes one by
// one (the key decoder, with a wait for each) and for whole strings alike.
//
// startUtf8Character takes a lead byte (0xC2..0xF4) and says how many
// continuation bytes (0x80..0xBF) must follow; addUtf8Continuation takes
// each of them, refusing a byte that is no continuation (a reader hands
// that byte on as the start of what follows). A character is complete when
// no continuation is left to come; its code point counts only when it is
// the shortest form of a Unicode scalar value (no overlong form, no
// surrogate, nothing beyond U+10FFFF).
#pragma once

struct Utf8Character {
  int continuations = 0;  // still to come
  char32_t codePoint = 0;
  char32_t lowest = 0;  // the smallest code point of this many bytes
};

// False for a byte no character starts with (ASCII, a continuation byte,
// 0xC0, 0xC1, 0xF5..0xFF).
bool startUtf8Character(unsigned char lead, Utf8Character* character);
// False, and the character unchanged, when byte is no continuation byte.
bool addUtf8Continuation(unsigned char byte, Utf8Character* character);
// Whether a complete character is a Unicode scalar value in its shortest
// form.
bool isValidUtf8Character(const Utf8Character& character);
