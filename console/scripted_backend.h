// A backend for tests: keys and input lines come from lists, written bytes
// are collected, nothing touches the terminal. At every key wait it keeps
// what the user saw: the screen (as text and as raw bytes) and whether the
// cursor was shown. Running out of keys throws ScriptExhausted (the test
// fails, it never hangs); endProgram throws ProgramEnded with the exit
// status.
//
// SIGHUP and SIGTERM can be scripted among the keys. A signal that the
// program has armed (console/ending_signal.h) is noted as the terminal's
// handler notes it, and the key wait throws EndingSignal; one that is not
// armed kills the program, which the backend shows by throwing
// ProgramKilled. A new backend starts with the signals of a program's
// start: not armed, none noted.
//
// The same backend drives the fuzz targets and the in-process benchmarks,
// which keep neither the screens nor the output: each copy costs time at
// every wait and every write.
#pragma once

#include <deque>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/backend.h"

struct ProgramEnded {
  int status;
  std::string lastMessage;
  std::string errorLine;  // what the program left for standard error
};

// The program died of a signal it does not catch.
struct ProgramKilled {
  int signalNumber;
};

struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("the key script ran out") {}
};

class ScriptedBackend : public ConsoleBackend {
 public:
  ScriptedBackend();
  ~ScriptedBackend() override;
  // Queues DOS key codes (extended keys as two codes: 0 then the scan code).
  void addKeys(std::initializer_list<int> codes);
  // Queues each byte of text as one key.
  void addText(const std::string& text);
  // Queues a signal that arrives while the program waits for the next key
  // after those queued so far: that wait is kept like any other, then the
  // signal is delivered.
  void addSignal(int signalNumber);
  // The signal arrives right after the last queued key is handed out,
  // while the program acts on that key (e.g. during the save it starts).
  void addSignalAfterKey(int signalNumber);
  void addInputLine(const std::string& line);
  // Forgets the keys, signals and input lines not yet reached.
  void clearKeys();
  // Whether the keys 128..255 stand for typed code-page-437 characters, as
  // a UTF-8 terminal's are (console/backend.h); off at the start.
  void setTypesCodePage437Letters(bool on) { typesLetters_ = on; }
  // Keys and signals not yet reached.
  std::size_t keysLeft() const { return keys_.size(); }
  // Everything printText wrote, raw code-page-437 bytes, while output is
  // kept (from the start, until keepOutput(false)).
  const std::string& output() const { return output_; }
  void clearOutput() { output_.clear(); }
  void keepOutput(bool keep) { keepOutput_ = keep; }
  // Whether the screens and cursor states below are kept at each wait; on
  // at the start.
  void keepScreens(bool keep) { keepScreens_ = keep; }
  bool fullScreen() const { return fullScreen_; }
  // How many times a key was awaited.
  int keyWaits() const { return keyWaits_; }
  // The 25 screen rows (as screenRowText gives them) at every key wait, in
  // order: what the user saw while the program waited.
  const std::vector<std::vector<std::string>>& screensAtWaits() const { return screens_; }
  // The 25 screen rows, 80 raw code-page-437 bytes each, at every key wait.
  const std::vector<std::vector<std::string>>& screenBytesAtWaits() const { return screenBytes_; }
  // Whether the cursor was shown at every key wait.
  const std::vector<bool>& cursorShownAtWaits() const { return cursorShown_; }
  // Forgets the screens and cursor states kept so far.
  void clearScreens();
  // The screen at the most recent wait whose screen showed text; empty when
  // no wait showed it.
  std::vector<std::string> lastScreenShowing(const std::string& text) const;
  // Called at each key wait once its screen is kept (if kept), before the
  // key is handed out.
  std::function<void()> onKeyWait;

  void written(const char* bytes, std::size_t count) override;
  int nextKey() override;
  bool typesCodePage437Letters() const override { return typesLetters_; }
  bool readInputLine(std::string* line) override;
  void beginFullScreen() override;
  [[noreturn]] void endProgram(int status, const char* lastMessage, const char* errorLine) override;

 private:
  // A key code, or a signal entry encoded below every key code.
  static constexpr int kSignalAtWait = -1000;
  static constexpr int kSignalAfterKey = -2000;
  static int signalOf(int entry);  // 0 for a key
  static void deliver(int signalNumber);
  void keepScreen();

  std::deque<int> keys_;
  std::deque<std::string> lines_;
  std::string output_;
  bool fullScreen_ = false;
  bool typesLetters_ = false;
  bool keepOutput_ = true;
  bool keepScreens_ = true;
  int keyWaits_ = 0;
  std::vector<std::vector<std::string>> screens_;
  std::vector<std::vector<std::string>> screenBytes_;
  std::vector<bool> cursorShown_;
};
