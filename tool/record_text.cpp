/*
 * Turns stored record fields into text for output: bytes up to the field's length become UTF-8,
 * hours and minutes a clock text, and texts are compared without regard to case.
 */
#include "tool/record_text.h"

#include <algorithm>
#include <cstdio>

#include "store/compare_no_case.h"
#include "store/text_field.h"
#include "text/cp437.h"

std::string fieldUtf8(const char* field, std::size_t size) {
  std::string text;
  const std::size_t length = fieldLength(field, size);
  text.reserve(length);
  for (std::size_t i = 0; i < length; ++i) {
    const unsigned char byte = static_cast<unsigned char>(field[i]);
    // Printable ASCII is itself; the table maps the rest.
    if (byte >= 0x20 && byte < 0x7f)
      text += static_cast<char>(byte);
    else
      text += cp437ToUtf8(byte);
  }
  return text;
}

std::string clockText(int hour, int minute) {
  char text[16];
  // The width is a minimum: 7 prints as 07, but 125 keeps its three digits.
  std::snprintf(text, sizeof text, "%02i:%02i", hour, minute);
  return text;
}

bool sameNoCase(const std::string& a, const std::string& b) {
  return compareNoCase(a.c_str(), b.c_str(), std::max(a.size(), b.size()) + 1) == 0;
}
