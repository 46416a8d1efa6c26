// Fuzz target: the value of `ledger record --sales` (the input as it is,
// zero bytes included). An accepted list names each department once, none
// empty or holding a comma after an '=', and written back as
// NAME=AMOUNT,... it reads as the same list; a refused one leaves the list
// alone and says why in one line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "tool/record_text.h"
#include "tool/sales_option.h"

namespace {

// "-12.05": the cents as a plain amount.
std::string plainAmount(std::int64_t cents) {
  const std::uint64_t magnitude =
      cents < 0 ? std::uint64_t(0) - static_cast<std::uint64_t>(cents) : std::uint64_t(cents);
  const unsigned rest = static_cast<unsigned>(magnitude % 100);
  std::string amount = cents < 0 ? "-" : "";
  amount += std::to_string(magnitude / 100);
  amount += '.';
  amount += static_cast<char>('0' + rest / 10);
  amount += static_cast<char>('0' + rest % 10);
  return amount;
}

bool sameList(const std::vector<NamedSales>& a, const std::vector<NamedSales>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].department != b[i].department || a[i].cents != b[i].cents) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::vector<NamedSales> untouched{{"untouched", 1}};
  std::vector<NamedSales> sales = untouched;
  std::string why;
  if (!parseSalesOption(text, sales, why)) {
    FUZZ_CHECK(sameList(sales, untouched), "a refused list changed the sales");
    FUZZ_CHECK(!why.empty() && why.find('\n') == std::string::npos,
               "a refusal gives no reason on one line");
    return 0;
  }
  FUZZ_CHECK(!sales.empty(), "an accepted list is empty");
  std::string written;
  for (std::size_t i = 0; i < sales.size(); ++i) {
    const std::string& name = sales[i].department;
    const std::size_t equals = name.find('=');
    FUZZ_CHECK(!name.empty() &&
                   (equals == std::string::npos || name.find(',', equals) == std::string::npos),
               "an accepted department is empty or holds a comma after an '='");
    for (std::size_t j = 0; j < i; ++j)
      FUZZ_CHECK(!sameNoCase(sales[j].department, name), "a department is named twice");
    if (i > 0) written += ',';
    written += name;
    written += '=';
    written += plainAmount(sales[i].cents);
  }
  std::vector<NamedSales> again;
  FUZZ_CHECK(parseSalesOption(written, again, why), "the list written back is refused");
  FUZZ_CHECK(sameList(again, sales), "the list written back reads otherwise");
  return 0;
}
