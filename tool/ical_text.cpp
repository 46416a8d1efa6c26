#include "tool/ical_text.h"

#include <algorithm>

namespace {

constexpr std::size_t kLineOctets = 75;

bool continuesCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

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
        if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        out += "\\n";
        break;
      case '\n':
        out += "\\n";
        break;
      default:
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
    // Cut before a character's first byte, never inside it.
    if (i + take < value.size())
      while (take > 0 && continuesCharacter(value[i + take])) --take;
    out.append(value, i, take);
    i += take;
    if (i < value.size()) {
      out += "\r\n ";
      lineStart = out.size() - 1;
    }
  }
  out += "\r\n";
}
