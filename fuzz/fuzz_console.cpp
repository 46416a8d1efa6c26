#include "fuzz/fuzz_console.h"

#include <iterator>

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
constexpr int kWayOutKeys[] = {key::kEscape, key::kEscape, key::kEscape, key::kEscape, 'F',
                               key::kEnter,  '0', '0', '0', '0', '0', '0', '0', '0'};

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

void FuzzConsole::start() {
  keys_.clear();
  nextKey_ = 0;
  wayOut_ = 0;
  wayOutGiven_ = 0;
  output_.clear();
  keyWaits_ = 0;
  setConsoleBackend(this);
}

void FuzzConsole::addText(const std::string& text) {
  for (unsigned char byte : text) keys_.push_back(byte);
}

void FuzzConsole::addBytes(const uint8_t* bytes, std::size_t count) {
  keys_.insert(keys_.end(), bytes, bytes + count);
}

void FuzzConsole::written(const char* bytes, std::size_t count) {
  if (keepOutput_) output_.append(bytes, count);
}

int FuzzConsole::nextKey() {
  checkScreenGeometry();
  ++keyWaits_;
  if (nextKey_ < keys_.size()) return keys_[nextKey_++];
  if (wayOutGiven_ == wayOut_) throw ScriptExhausted();
  return kWayOutKeys[wayOutGiven_++ % std::size(kWayOutKeys)];
}

bool FuzzConsole::readInputLine(std::string*) { return false; }

void FuzzConsole::endProgram(int status, const char* lastMessage) {
  throw ProgramEnded{status, lastMessage ? lastMessage : ""};
}
