// CRC-32 (the IEEE polynomial of zip and PNG, reflected, 0xFFFFFFFF in and
// out), taken in pieces: start with kCrc32Start, feed each piece to
// crc32Update and finish with crc32Final. Used to tell a whole file from a
// torn or different one.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr uint32_t kCrc32Start = 0xFFFFFFFFu;

uint32_t crc32Update(uint32_t crc, const void* bytes, std::size_t count);
inline uint32_t crc32Final(uint32_t crc) { return crc ^ 0xFFFFFFFFu; }
inline uint32_t crc32Of(const void* bytes, std::size_t count) {
  return crc32Final(crc32Update(kCrc32Start, bytes, count));
}
