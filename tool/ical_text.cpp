/*
 * Writes calendar text in two separate steps: appendIcalText escapes a value, and
 * appendContentLine sets a finished value behind its name and folds the line. Escaping has to come
 * first, because it would turn the line breaks that folding inserts into text. Both append to out
 * and leave what it already holds alone.
 */
#include "tool/ical_text.h"

#include <algorithm>

#include "text/utf8.h"

namespace {

constexpr std::size_t kLineOctets = 75;
constexpr const char* kReplacementCharacter = "\xEF\xBF\xBD";  // U+FFFD
constexpr std::size_t kLongestContinuation = 3;

bool continuesCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The length of the well-formed UTF-8 character at text[at], or 0.
std::size_t characterLength(std::string_view text, std::size_t at) {
  Utf8Character character;
  if (!startUtf8Character(static_cast<unsigned char>(text[at]), &character)) return 0;
  std::size_t length = 1;
  // The first byte sets how many continuation bytes must follow. A text that ends too early or a
  // byte that does not continue the character gives 0.
  while (character.continuations > 0) {
    if (at + length >= text.size() ||
        !addUtf8Continuation(static_cast<unsigned char>(text[at + length]), &character))
      return 0;
    ++length;
  }
  return isValidUtf8Character(character) ? length : 0;
}

}  // namespace

void appendIcalText(std::string& out, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    switch (c) {
      case '\\':
      case ';':
      case ',':
        out += '\\';
        out += c;
        break;
      case '\r':
        // Takes the line feed of a CR LF along, so the pair gives one line end and not two.
        if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        out += "\\n";
        break;
      case '\n':
        out += "\\n";
        break;
      default:
        if (static_cast<unsigned char>(c) >= 0x80) {
          const std::size_t length = characterLength(text, i);
          if (length == 0) {
            // Replaces this one byte and goes on with the next, so a broken sequence can give
            // several replacement characters.
            out += kReplacementCharacter;
          } else {
            out.append(text, i, length);
            // The loop's own step passes the last byte of the character.
            i += length - 1;
          }
          break;
        }
        if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7F) break;
        out += c;
    }
  }
}

void appendContentLine(std::string& out, std::string_view name, std::string_view value) {
  std::size_t lineStart = out.size();
  out += name;
  out += ':';
  if (out.size() - lineStart + value.size() <= kLineOctets) {
    out += value;
    out += "\r\n";
    return;
  }
  for (std::size_t i = 0; i < value.size();) {
    std::size_t room = kLineOctets - (out.size() - lineStart);
    std::size_t take = std::min(room, value.size() - i);
    // Cut before a character's first byte, never inside it (a character
    // has at most three continuation bytes).
    if (i + take < value.size())
      for (std::size_t back = 0;
           back < kLongestContinuation && take > 0 && continuesCharacter(value[i + take]); ++back)
        --take;
    out.append(value, i, take);
    i += take;
    if (i < value.size()) {
      out += "\r\n ";
      // The line starts at the blank, not after it, because the blank counts towards the 75
      // octets: a further line has room for 74 octets of the value.
      lineStart = out.size() - 1;
    }
  }
  out += "\r\n";
}
