#include "base/crc32.h"

#include <zlib.h>

#include <algorithm>

// zlib keeps its running value inverted at both ends; this one is the raw
// register, so the inversions are undone around each piece. zlib takes
// lengths in unsigned int: larger pieces go in parts.
uint32_t crc32Update(uint32_t crc, const void* bytes, std::size_t count) {
  const auto* p = static_cast<const Bytef*>(bytes);
  uLong value = crc ^ 0xFFFFFFFFu;
  while (count > 0) {
    const std::size_t part = std::min<std::size_t>(count, 1u << 30);
    value = ::crc32(value, p, static_cast<uInt>(part));
    p += part;
    count -= part;
  }
  return static_cast<uint32_t>(value) ^ 0xFFFFFFFFu;
}
