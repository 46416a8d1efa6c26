#include "console/backend.h"

#include <cstdlib>

namespace {
ConsoleBackend* active = nullptr;
}

void setConsoleBackend(ConsoleBackend* backend) { active = backend; }

ConsoleBackend& consoleBackend() { return *active; }

void endProgram(int status, const char* lastMessage) {
  active->endProgram(status, lastMessage);
  std::abort();  // a backend's endProgram never returns
}
