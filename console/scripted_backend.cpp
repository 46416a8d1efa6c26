#include "console/scripted_backend.h"

void ScriptedBackend::addKeys(std::initializer_list<int> codes) {
  keys_.insert(keys_.end(), codes.begin(), codes.end());
}

void ScriptedBackend::addText(const std::string& text) {
  for (unsigned char byte : text) keys_.push_back(byte);
}

void ScriptedBackend::addInputLine(const std::string& line) { lines_.push_back(line); }

void ScriptedBackend::written(const char* bytes, std::size_t count) {
  output_.append(bytes, count);
}

int ScriptedBackend::nextKey() {
  ++keyWaits_;
  if (keys_.empty()) throw ScriptExhausted();
  const int code = keys_.front();
  keys_.pop_front();
  return code;
}

bool ScriptedBackend::readInputLine(std::string* line) {
  if (lines_.empty()) return false;
  *line = lines_.front();
  lines_.pop_front();
  return true;
}

void ScriptedBackend::beginFullScreen() { fullScreen_ = true; }

void ScriptedBackend::endProgram(int status, const char* lastMessage) {
  throw ProgramEnded{status, lastMessage ? lastMessage : ""};
}
