#include "tool/record_text.h"

#include <cstdio>

#include "store/text_field.h"
#include "text/cp437.h"

std::string fieldUtf8(const char* field, std::size_t size) {
  std::string text;
  const std::size_t length = fieldLength(field, size);
  for (std::size_t i = 0; i < length; ++i)
    text += cp437ToUtf8(static_cast<unsigned char>(field[i]));
  return text;
}

std::string clockText(int hour, int minute) {
  char text[16];
  std::snprintf(text, sizeof text, "%02i:%02i", hour, minute);
  return text;
}
