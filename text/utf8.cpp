/*
 * Builds a code point across calls, with the caller keeping the state: the lead byte sets the
 * count, the first bits and the lower bound, each continuation adds six bits, and validity is
 * judged at the end.
 */
#include "text/utf8.h"

bool startUtf8Character(unsigned char lead, Utf8Character* character) {
  if (lead >= 0xC2 && lead <= 0xDF) {
    *character = Utf8Character{1, static_cast<char32_t>(lead & 0x1F), 0x80};
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    *character = Utf8Character{2, static_cast<char32_t>(lead & 0x0F), 0x800};
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    *character = Utf8Character{3, static_cast<char32_t>(lead & 0x07), 0x10000};
  } else {
    return false;
  }
  return true;
}

bool addUtf8Continuation(unsigned char byte, Utf8Character* character) {
  if ((byte & 0xC0) != 0x80) return false;
  // The bytes E2 82 AC take codePoint from 0x2 to 0x82 to 0x20AC.
  character->codePoint = (character->codePoint << 6) | static_cast<char32_t>(byte & 0x3F);
  --character->continuations;
  return true;
}

bool isValidUtf8Character(const Utf8Character& character) {
  const char32_t c = character.codePoint;
  return character.continuations == 0 && c >= character.lowest && c <= 0x10FFFF &&
         !(c >= 0xD800 && c <= 0xDFFF);
}
