// The console backend of the fuzz targets: keys from a list, optionally
// followed by a bounded run of keys that lead out of any screen, then
// ScriptExhausted; endProgram throws ProgramEnded (both from
// console/scripted_backend.h). Unlike the tests' scripted backend it keeps
// no screen per wait, so a run costs little; instead it checks at every
// wait that the cursor and the active window lie inside the 25x80 screen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "console/backend.h"
#include "console/scripted_backend.h"

class FuzzConsole : public ConsoleBackend {
 public:
  // Starts a run: clears the keys and the output and installs this backend.
  void start();
  void addKey(int code) { keys_.push_back(code); }
  void addText(const std::string& text);
  void addBytes(const uint8_t* bytes, std::size_t count);
  // After the listed keys, this many more keys that answer every prompt of
  // the main program and leave every screen, so that most runs end
  // through the program's own exit.
  void addWayOut(std::size_t count) { wayOut_ = count; }
  // Whether printText's bytes are collected in output().
  void keepOutput(bool keep) { keepOutput_ = keep; }
  const std::string& output() const { return output_; }
  int keyWaits() const { return keyWaits_; }

  void written(const char* bytes, std::size_t count) override;
  int nextKey() override;
  bool readInputLine(std::string* line) override;
  void beginFullScreen() override {}
  [[noreturn]] void endProgram(int status, const char* lastMessage) override;

 private:
  std::vector<int> keys_;
  std::size_t nextKey_ = 0;
  std::size_t wayOut_ = 0;
  std::size_t wayOutGiven_ = 0;
  std::string output_;
  bool keepOutput_ = false;
  int keyWaits_ = 0;
};

// Checks that the cursor and the active window lie inside the screen.
void checkScreenGeometry();
