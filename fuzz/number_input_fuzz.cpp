// Fuzz target: typed text through the conversion of numbers (the input up
// to its first zero byte). An accepted number is a finite 32-bit float, a
// refused one leaves the value alone, a trailing blank changes nothing, and
// a minus in front of a number that starts with a digit or a point gives
// exactly its negation.
#include <bit>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/fuzz_check.h"
#include "text/number_input.h"

namespace {

constexpr uint32_t kUntouched = 0x7fc0dead;  // a NaN no conversion gives

struct Conversion {
  bool accepted;
  uint32_t bits;
};

Conversion convert(const std::string& text) {
  float value = std::bit_cast<float>(kUntouched);
  const bool accepted = convertNumber(text.c_str(), &value);
  return {accepted, std::bit_cast<uint32_t>(value)};
}

bool same(const Conversion& a, const Conversion& b) {
  return a.accepted == b.accepted && a.bits == b.bits;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const char* bytes = reinterpret_cast<const char*>(data);
  const std::string text(bytes, size == 0 ? 0 : strnlen(bytes, size));
  const Conversion result = convert(text);
  if (result.accepted)
    FUZZ_CHECK(std::isfinite(std::bit_cast<float>(result.bits)),
               "an accepted number is not finite");
  else
    FUZZ_CHECK(result.bits == kUntouched, "a refused entry changed the value");

  FUZZ_CHECK(same(convert(text + " "), result), "a trailing blank changed the number");

  if (!text.empty() && (std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '.')) {
    const Conversion negated = convert("-" + text);
    FUZZ_CHECK(negated.accepted == result.accepted, "a minus changed whether it is a number");
    if (result.accepted)
      FUZZ_CHECK(negated.bits == (result.bits ^ 0x80000000u), "a minus did not negate exactly");
  }
  return 0;
}
