// What the console layer needs from the world outside: keys, typed lines,
// a place to show the screen, and a way to end the program.
//
// Exactly one backend is active. The terminal backend (console/terminal.h)
// serves the programs; the scripted backend (console/scripted_backend.h)
// serves the tests. Every way out of a program goes through endProgram,
// which leaves the terminal usable and never returns.
#pragma once

#include <cstddef>
#include <string>

class ConsoleBackend {
 public:
  virtual ~ConsoleBackend() = default;
  // printText's bytes, in order, as they reach the screen.
  virtual void written(const char* bytes, std::size_t count) = 0;
  // Shows the screen (console/screen.h) and waits for one key; returns one
  // DOS code per call (extended keys as 0, then the scan code).
  virtual int nextKey() = 0;
  // Whether codes 128..255 of nextKey are code-page-437 characters the user
  // typed, which text fields take like letters. Otherwise they are bytes of
  // a character set the console does not know, and fields ignore them.
  virtual bool typesCodePage437Letters() const { return false; }
  // Reads one echoed, terminal-edited line from standard input without its
  // line end. False at the end of input.
  virtual bool readInputLine(std::string* line) = 0;
  // From here on the screen fills the whole terminal (until now it was a
  // teletype: plain output lines).
  virtual void beginFullScreen() = 0;
  // Restores the terminal and ends the program with this exit status.
  // lastMessage (may be null) is the message the program printed last: a
  // backend that was showing the full screen prints it again on the
  // restored terminal, so the user can still read it. errorLine (may be
  // null) goes to standard error once the terminal is restored.
  [[noreturn]] virtual void endProgram(int status, const char* lastMessage,
                                       const char* errorLine) = 0;
};

void setConsoleBackend(ConsoleBackend* backend);
ConsoleBackend& consoleBackend();

// Ends the program through the active backend.
[[noreturn]] void endProgram(int status, const char* lastMessage = nullptr,
                             const char* errorLine = nullptr);
