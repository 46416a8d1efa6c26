/*
 * Walks both texts byte by byte to the first difference that folding does not remove.
 */
#include "store/compare_no_case.h"

namespace {

unsigned char fold(unsigned char byte) {
  return (byte >= 'A' && byte <= 'Z') ? static_cast<unsigned char>(byte + 32) : byte;
}

}  // namespace

int compareNoCase(const char* a, const char* b, std::size_t size) {
  for (std::size_t i = 0;; ++i) {
    const unsigned char x = i < size ? static_cast<unsigned char>(a[i]) : 0;
    const unsigned char y = i < size ? static_cast<unsigned char>(b[i]) : 0;
    if (x == y) {
      if (x == 0) return 0;
      continue;
    }
    // 'Z' against '_' compares 122 with 95 and gives 1, though unfolded 90 is the smaller.
    const unsigned char fx = fold(x);
    const unsigned char fy = fold(y);
    if (fx != fy) return fx < fy ? -1 : 1;
  }
}
