// Fuzz target: the bytes a terminal sends, through the key decoder. The
// byte pair 0xFF n with n other than 0xFF stands for a pause (the source
// reports that nothing came within a limited wait); 0xFF 0xFF is the byte
// 0xFF. Every code is a key code, an extended key's second code is a known
// scan code, no byte yields more than one key, and the source is not asked
// again once it has ended. The same bytes as a typed line keep every ASCII
// byte.
#include <cstddef>
#include <cstdint>
#include <string>

#include "console/key_decoder.h"
#include "console/keys.h"
#include "fuzz/fuzz_check.h"

namespace {

constexpr uint8_t kPause = 0xFF;

bool isScanCode(int code) {
  if (code >= key::kF1 && code <= key::kF1 + 9) return true;
  switch (code) {
    case key::kHome: case key::kUp: case key::kPageUp: case key::kLeft: case key::kRight:
    case key::kEnd: case key::kDown: case key::kPageDown: case key::kInsert: case key::kDelete:
      return true;
    default:
      return false;
  }
}

void checkKeys(const uint8_t* data, std::size_t size) {
  std::size_t next = 0;
  bool ended = false;
  KeyDecoder decoder;
  decoder.source = [&](int timeoutMs) {
    FUZZ_CHECK(!ended, "the source was asked again after its end");
    while (next + 1 < size && data[next] == kPause) {
      if (data[next + 1] == kPause) {
        next += 2;
        return static_cast<int>(kPause);
      }
      next += 2;
      // A wait without limit outlasts any pause.
      if (timeoutMs >= 0) return kNoByte;
    }
    if (next == size) {
      ended = true;
      return kEndOfBytes;
    }
    return static_cast<int>(data[next++]);
  };
  std::size_t codes = 0;
  for (;;) {
    const int code = decodeKey(decoder);
    if (code == kEndOfInput) break;
    FUZZ_CHECK(++codes <= size, "more keys than bytes");
    FUZZ_CHECK(code == kBreakKey || code == kSuspendKey || (code >= 0 && code <= 255),
               "not a key code");
    if (code == key::kExtended) {
      const int scanCode = decodeKey(decoder);
      FUZZ_CHECK(isScanCode(scanCode), "an extended key without a known scan code");
      ++codes;
    }
  }
  FUZZ_CHECK(decodeKey(decoder) == kEndOfInput, "input went on after its end");
}

void checkLine(const uint8_t* data, std::size_t size) {
  const std::string typed(reinterpret_cast<const char*>(data), size);
  const std::string line = utf8TextToCp437(typed);
  FUZZ_CHECK(line.size() <= typed.size(), "the line grew");
  std::string typedAscii, lineAscii;
  for (unsigned char c : typed)
    if (c < 0x80) typedAscii += static_cast<char>(c);
  for (unsigned char c : line)
    if (c < 0x80) lineAscii += static_cast<char>(c);
  FUZZ_CHECK(lineAscii == typedAscii, "the line lost or gained an ASCII byte");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  checkKeys(data, size);
  checkLine(data, size);
  return 0;
}
