#include "bench/timed_console.h"

#include "bench/bench_failure.h"
#include "bench/measure.h"

void TimedConsole::addKeys(std::initializer_list<int> codes) {
  keys_.insert(keys_.end(), codes.begin(), codes.end());
}

void TimedConsole::addText(const std::string& text) {
  for (unsigned char byte : text) keys_.push_back(byte);
}

int TimedConsole::nextKey() {
  waits_.push_back(nowSeconds());
  if (keys_.empty()) benchFailed("a screen waited for more keys than the benchmark gave it");
  const int code = keys_.front();
  keys_.pop_front();
  return code;
}

void TimedConsole::endProgram(int status, const char*) {
  benchFailed("the program ended with status " + std::to_string(status) + " inside a benchmark");
}
