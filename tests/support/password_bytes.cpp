/*
 * Shifts each byte by the offset, wrapping at 256: 250 with offset 10 becomes 4.
 */
#include "tests/support/password_bytes.h"

std::string passwordFileBytes(const std::string& password, int offset) {
  std::string bytes;
  for (unsigned char c : password) bytes += static_cast<char>((c + offset) % 256);
  bytes += static_cast<char>(offset);
  bytes += '\0';
  return bytes;
}
