// Little-endian encoding of fixed record layouts, byte by byte at explicit
// offsets. The buffers are caller-owned and at least offset + width long.
#pragma once

#include <cstdint>
#include <cstring>

inline void putUint16(uint8_t* dst, uint16_t value) {
  dst[0] = static_cast<uint8_t>(value);
  dst[1] = static_cast<uint8_t>(value >> 8);
}

inline void putUint32(uint8_t* dst, uint32_t value) {
  dst[0] = static_cast<uint8_t>(value);
  dst[1] = static_cast<uint8_t>(value >> 8);
  dst[2] = static_cast<uint8_t>(value >> 16);
  dst[3] = static_cast<uint8_t>(value >> 24);
}

inline uint16_t getUint16(const uint8_t* src) {
  return static_cast<uint16_t>(src[0] | (src[1] << 8));
}

inline uint32_t getUint32(const uint8_t* src) {
  return static_cast<uint32_t>(src[0]) | (static_cast<uint32_t>(src[1]) << 8) |
         (static_cast<uint32_t>(src[2]) << 16) | (static_cast<uint32_t>(src[3]) << 24);
}

inline void putInt16(uint8_t* dst, int16_t value) { putUint16(dst, static_cast<uint16_t>(value)); }
inline int16_t getInt16(const uint8_t* src) { return static_cast<int16_t>(getUint16(src)); }

// IEEE single precision, the bit pattern kept exactly (NaNs included).
inline void putFloat32(uint8_t* dst, float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  putUint32(dst, bits);
}

inline float getFloat32(const uint8_t* src) {
  const uint32_t bits = getUint32(src);
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// A fixed-size text field: all of its bytes, whatever follows the terminator.
inline void putBytes(uint8_t* dst, const char* field, std::size_t size) {
  std::memcpy(dst, field, size);
}

inline void getBytes(const uint8_t* src, char* field, std::size_t size) {
  std::memcpy(field, src, size);
}
