#include "fuzz/fuzz_console.h"

#include <iterator>
#include <string>

#include "console/keys.h"
#include "console/screen.h"
#include "fuzz/fuzz_check.h"

namespace {

// One round of the keys that lead out: four Esc leave the deepest screen
// (day choice, list, sub-menu, main menu); "F" answers full or part time
// and ends a number entry that already holds digits; Enter ends any entry
// or password; eight "0" complete a shift, or start the next number entry,
// which the next round's "F" and Enter end. No screen waits forever on
// these rounds and none is entered again by them.
constexpr char kWayOutKeys[] = {key::kEscape, key::kEscape, key::kEscape, key::kEscape, 'F',
                                key::kEnter,  '0',          '0',          '0',          '0',
                                '0',          '0',          '0',          '0'};

}  // namespace

void checkScreenGeometry() {
  FUZZ_CHECK(cursorRow() >= 1 && cursorRow() <= kScreenRows, "cursor row outside the screen");
  FUZZ_CHECK(cursorColumn() >= 1 && cursorColumn() <= kScreenColumns,
             "cursor column outside the screen");
  const TextWindow window = activeWindow();
  FUZZ_CHECK(window.top >= 1 && window.top <= window.bottom && window.bottom <= kScreenRows,
             "window rows outside the screen");
  FUZZ_CHECK(window.left >= 1 && window.left <= window.right && window.right <= kScreenColumns,
             "window columns outside the screen");
}

void startFuzzConsole(ScriptedBackend& console, bool keepOutput) {
  console.clearKeys();
  console.clearOutput();
  console.keepOutput(keepOutput);
  console.keepScreens(false);
  console.onKeyWait = checkScreenGeometry;
  setConsoleBackend(&console);
}

void addKeyBytes(ScriptedBackend& console, const uint8_t* bytes, std::size_t count) {
  console.addText(std::string(reinterpret_cast<const char*>(bytes), count));
}

void addWayOut(ScriptedBackend& console, std::size_t count) {
  std::string keys;
  for (std::size_t i = 0; i < count; ++i) keys += kWayOutKeys[i % std::size(kWayOutKeys)];
  console.addText(keys);
}
