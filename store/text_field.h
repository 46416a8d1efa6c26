// Fixed-size text fields that may lack their terminating zero. Every use
// (printing, copying, comparing) is bounded by the field's size, so a
// 20-byte field without a zero reads as a 20-character text.
#pragma once

#include <cstddef>
#include <cstring>

// The length of the text in a field: up to the first zero, at most size.
inline std::size_t fieldLength(const char* field, std::size_t size) {
  const void* zero = std::memchr(field, 0, size);
  return zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - field) : size;
}

template <std::size_t N>
std::size_t fieldLength(const char (&field)[N]) {
  return fieldLength(field, N);
}

// Copies a field of the same size byte for byte (terminator and the bytes
// after it included).
template <std::size_t N>
void copyField(char (&dst)[N], const char (&src)[N]) {
  std::memcpy(dst, src, N);
}

// Stores a zero-terminated text into a field, cut to N - 1 characters; the
// rest of the field is zeroed.
template <std::size_t N>
void setField(char (&dst)[N], const char* text) {
  std::size_t length = std::strlen(text);
  if (length > N - 1) length = N - 1;
  std::memset(dst, 0, N);
  std::memcpy(dst, text, length);
}
