#include "console/backend.h"

#include <cstdlib>

namespace {
// The one backend serving the console: chosen once by a program's main (or
// by each test), and the seam through which the screen and the keys reach
// it.
ConsoleBackend* active = nullptr;
}  // namespace

void setConsoleBackend(ConsoleBackend* backend) { active = backend; }

ConsoleBackend& consoleBackend() { return *active; }

void endProgram(int status, const char* lastMessage, const char* errorLine) {
  active->endProgram(status, lastMessage, errorLine);
  std::abort();  // a backend's endProgram never returns
}
