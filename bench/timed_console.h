// A console backend for timing screens in this process: keys come from a
// queue, output is dropped, and the time of every key wait is kept, so the
// time a key took is the gap between the wait that handed it out and the
// next wait. Running out of keys stops the run.
#pragma once

#include <deque>
#include <initializer_list>
#include <string>
#include <vector>

#include "console/backend.h"

class TimedConsole : public ConsoleBackend {
 public:
  void addKeys(std::initializer_list<int> codes);
  void addText(const std::string& text);
  std::size_t keysLeft() const { return keys_.size(); }
  // The times of the key waits so far, in seconds, in order.
  const std::vector<double>& waits() const { return waits_; }
  void clearWaits() { waits_.clear(); }

  void written(const char*, std::size_t) override {}
  int nextKey() override;
  bool readInputLine(std::string*) override { return false; }
  void beginFullScreen() override {}
  [[noreturn]] void endProgram(int status, const char* lastMessage) override;

 private:
  std::deque<int> keys_;
  std::vector<double> waits_;
};
