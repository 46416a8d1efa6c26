// Fuzz target: the bytes a terminal sends, through the key decoder, once as
// a UTF-8 terminal's and once as another locale's. The byte pair 0xFF n
// with n other than 0xFF stands for a pause (the source reports that
// nothing came within a limited wait); 0xFF 0xFF is the byte 0xFF. Every
// code is a key code, an extended key's second code is a known scan code,
// no byte yields more than one key, and the source is not asked again once
// it has ended. Bytes from 0x80 on are never part of an Esc key or a
// sequence: in the other locale they all come out as keys, in order; from
// a UTF-8 terminal without pauses the keys 128..255 are exactly the
// code-page-437 characters of the same bytes read as a typed line. That
// line keeps every ASCII byte.
#include <cstddef>
#include <cstdint>
#include <string>

#include "console/key_decoder.h"
#include "console/keys.h"
#include "fuzz/fuzz_check.h"
#include "text/cp437.h"

namespace {

constexpr uint8_t kPause = 0xFF;

bool isScanCode(int code) {
  if (code >= key::kF1 && code <= key::kF1 + 9) return true;
  switch (code) {
    case key::kHome:
    case key::kUp:
    case key::kPageUp:
    case key::kLeft:
    case key::kRight:
    case key::kEnd:
    case key::kDown:
    case key::kPageDown:
    case key::kInsert:
    case key::kDelete:
      return true;
    default:
      return false;
  }
}

// The bytes the source hands out, and whether a pause comes among them.
std::string streamOf(const uint8_t* data, std::size_t size, bool* paused) {
  std::string bytes;
  *paused = false;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == kPause && i + 1 < size) {
      if (data[i + 1] == kPause)
        bytes += static_cast<char>(kPause);
      else
        *paused = true;
      ++i;
    } else {
      bytes += static_cast<char>(data[i]);
    }
  }
  return bytes;
}

std::string highBytesOf(const std::string& bytes) {
  std::string high;
  for (unsigned char c : bytes)
    if (c >= 0x80) high += static_cast<char>(c);
  return high;
}

void checkKeys(const uint8_t* data, std::size_t size, bool utf8) {
  std::size_t next = 0;
  bool ended = false;
  KeyDecoder decoder;
  decoder.utf8 = utf8;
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
  std::string highKeys;
  for (;;) {
    const int code = decodeKey(decoder);
    if (code == kEndOfInput) break;
    FUZZ_CHECK(++codes <= size, "more keys than bytes");
    FUZZ_CHECK(code == kBreakKey || code == kSuspendKey || (code >= 0 && code <= 255),
               "not a key code");
    if (code >= 0x80) highKeys += static_cast<char>(code);
    if (code == key::kExtended) {
      const int scanCode = decodeKey(decoder);
      FUZZ_CHECK(isScanCode(scanCode), "an extended key without a known scan code");
      ++codes;
    }
  }
  FUZZ_CHECK(decodeKey(decoder) == kEndOfInput, "input went on after its end");

  bool paused = false;
  const std::string bytes = streamOf(data, size, &paused);
  if (!utf8)
    FUZZ_CHECK(highKeys == highBytesOf(bytes), "a byte from 0x80 on was lost or moved");
  else if (!paused)
    FUZZ_CHECK(highKeys == highBytesOf(utf8TextToCp437(bytes)),
               "a UTF-8 character was read apart from the keys around it");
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
  checkKeys(data, size, true);
  checkKeys(data, size, false);
  checkLine(data, size);
  return 0;
}
