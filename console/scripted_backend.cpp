/*
 * Keys and signals share one queue, so a script's order decides when a signal strikes. Each wait
 * records the screen, runs the hook, then takes entries from the front until a key can be
 * returned. Signals go through the program's own ending-signal state, which construction and
 * destruction both reset so that nothing carries over between backends.
 */
#include "console/scripted_backend.h"

#include "console/ending_signal.h"
#include "console/screen.h"

ScriptedBackend::ScriptedBackend() { resetEndingSignals(); }

ScriptedBackend::~ScriptedBackend() { resetEndingSignals(); }

void ScriptedBackend::addKeys(std::initializer_list<int> codes) {
  keys_.insert(keys_.end(), codes.begin(), codes.end());
}

void ScriptedBackend::addText(const std::string& text) {
  // The unsigned type keeps bytes 128..255 positive; negative values could be mistaken for signal
  // entries.
  for (unsigned char byte : text) keys_.push_back(byte);
}

void ScriptedBackend::addSignal(int signalNumber) { keys_.push_back(kSignalAtWait - signalNumber); }

void ScriptedBackend::addSignalAfterKey(int signalNumber) {
  keys_.push_back(kSignalAfterKey - signalNumber);
}

// The lower range is tested first because its entries also lie below kSignalAtWait: 15 after a key
// is -2015, at a wait -1015. Signal numbers must therefore stay below 1000.
int ScriptedBackend::signalOf(int entry) {
  if (entry <= kSignalAfterKey) return kSignalAfterKey - entry;
  if (entry <= kSignalAtWait) return kSignalAtWait - entry;
  return 0;
}

// As the terminal's handler: noted once armed, fatal before.
void ScriptedBackend::deliver(int signalNumber) {
  if (!endingSignalsArmed()) throw ProgramKilled{signalNumber};
  noteEndingSignal(signalNumber);
}

std::vector<std::string> ScriptedBackend::lastScreenShowing(const std::string& text) const {
  for (auto it = screens_.rbegin(); it != screens_.rend(); ++it)
    for (const std::string& row : *it)
      if (row.find(text) != std::string::npos) return *it;
  return {};
}

void ScriptedBackend::addInputLine(const std::string& line) { lines_.push_back(line); }

void ScriptedBackend::clearKeys() {
  keys_.clear();
  lines_.clear();
}

void ScriptedBackend::written(const char* bytes, std::size_t count) {
  if (keepOutput_) output_.append(bytes, count);
}

void ScriptedBackend::clearScreens() {
  screens_.clear();
  screenBytes_.clear();
  cursorShown_.clear();
}

int ScriptedBackend::nextKey() {
  ++keyWaits_;
  if (keepScreens_) keepScreen();
  if (onKeyWait) onKeyWait();
  for (;;) {
    // Checked on every pass, so a signal noted below ends this same wait, as does one noted since
    // the last key.
    throwIfEnding();
    if (keys_.empty()) throw ScriptExhausted();
    const int code = keys_.front();
    keys_.pop_front();
    if (signalOf(code) != 0) {  // reached while waiting
      deliver(signalOf(code));
      continue;
    }
    // Delivered before the key is returned; an unarmed signal throws here and the key never
    // reaches the caller.
    if (!keys_.empty() && keys_.front() <= kSignalAfterKey) {
      deliver(signalOf(keys_.front()));
      keys_.pop_front();
    }
    return code;
  }
}

void ScriptedBackend::keepScreen() {
  std::vector<std::string> rows;
  std::vector<std::string> bytes;
  for (int r = 1; r <= kScreenRows; ++r) {
    rows.push_back(screenRowText(r));
    bytes.push_back(screenRowBytes(r));
  }
  // The three lists grow together, so one index means the same wait in each.
  screens_.push_back(std::move(rows));
  screenBytes_.push_back(std::move(bytes));
  cursorShown_.push_back(cursorVisible());
}

bool ScriptedBackend::readInputLine(std::string* line) {
  if (lines_.empty()) return false;
  *line = lines_.front();
  lines_.pop_front();
  return true;
}

void ScriptedBackend::beginFullScreen() { fullScreen_ = true; }

void ScriptedBackend::endProgram(int status, const char* lastMessage, const char* errorLine) {
  throw ProgramEnded{status, lastMessage ? lastMessage : "", errorLine ? errorLine : ""};
}
