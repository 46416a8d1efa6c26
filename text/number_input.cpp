#include "text/number_input.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

// "0x1A", "0x.8": a form the C library would read as hexadecimal.
bool isHexadecimalForm(const char* p) {
  if (p[0] != '0' || (p[1] != 'x' && p[1] != 'X')) return false;
  const char* q = p[2] == '.' ? p + 3 : p + 2;
  return std::isxdigit(static_cast<unsigned char>(*q)) != 0;
}

}  // namespace

bool convertNumber(const char* text, float* value) {
  const char* p = text;
  while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
  const char* start = p;
  if (*p == '+' || *p == '-') ++p;
  if (isHexadecimalForm(p)) return false;
  int digits = 0;
  while (std::isdigit(static_cast<unsigned char>(*p))) {
    ++p;
    ++digits;
  }
  if (*p == '.') {
    ++p;
    while (std::isdigit(static_cast<unsigned char>(*p))) {
      ++p;
      ++digits;
    }
  }
  if (digits == 0) return false;
  if (*p == 'e' || *p == 'E') {
    const char* q = p + 1;
    if (*q == '+' || *q == '-') ++q;
    if (std::isdigit(static_cast<unsigned char>(*q))) {
      while (std::isdigit(static_cast<unsigned char>(*q))) ++q;
      p = q;
    }
  }
  // Only the validated span goes to strtod, so nothing it would accept
  // beyond these rules (inf, nan, hex) can slip in.
  const std::string number(start, p);
  // Read straight into a float, rounded once; beyond the float range it
  // gives infinity, which is no number.
  const float parsed = std::strtof(number.c_str(), nullptr);
  if (std::isinf(parsed)) return false;
  *value = parsed;
  return true;
}
