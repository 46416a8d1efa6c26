// Shared pieces of the report tests: a fixed date and text padding. The
// tests append their records in the order given (appendRecord): the
// reports walk the list as it stands.
#pragma once

#include <cstddef>
#include <ctime>
#include <string>

#include "base/clock.h"
#include "store/lists.h"
#include "store/text_field.h"
#include "tests/shell/shell_helpers.h"

constexpr std::time_t kMay14 = 1778760000;  // 2026-05-14 12:00 UTC

inline std::string spaces(int count) { return std::string(count, ' '); }

// text left-justified in width columns.
inline std::string padded(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

class ReportTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    fixClockForTesting(kMay14);
  }
  void TearDown() override {
    useSystemClock();
    ShellTest::TearDown();
  }
};
