// End-to-end driver: runs one command in a real terminal (a detached tmux
// session on a private socket, so tests run in parallel), sends it keys and
// reads the screen back.
//
// The command runs under sh in the chosen directory with LANG=C.UTF-8, a
// TERM for tmux and the extra environment; after it ends, the wrapper
// records the exit status and the terminal's modes (stty -a) and keeps the
// pane open so the cursor state can be read. With statusAfterHangUp the
// command runs under a second shell that outlives the terminal's hang-up
// (closeWindow) and records the exit status itself. Every wait polls until its
// condition holds or its timeout passes; timeouts only guard against hangs.
// The destructor always kills the tmux server and removes its files.
#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/scratch_directory.h"

struct TerminalOptions {
  std::string workingDirectory;  // empty: the driver's own scratch directory
  std::vector<std::pair<std::string, std::string>> environment;
  int width = 80;
  int height = 25;
  bool statusAfterHangUp = false;
};

// How the program left the terminal, read after it ended.
struct TerminalAfterExit {
  bool echo = false;            // stty: echo
  bool canonical = false;       // stty: icanon
  bool cursorShown = false;     // tmux: cursor_flag
  bool alternateScreen = true;  // tmux: alternate_on
  std::string stty;             // the whole stty -a text, for messages
};

constexpr double kDefaultTimeout = 10.0;  // seconds

class TmuxTerminal {
 public:
  // command is a shell command line (quote with shellQuoted).
  TmuxTerminal(const std::string& command, const TerminalOptions& options = {});
  ~TmuxTerminal();
  TmuxTerminal(const TmuxTerminal&) = delete;
  TmuxTerminal& operator=(const TmuxTerminal&) = delete;

  // tmux key names, each one key: "Enter", "Escape", "Up", "PageDown",
  // "IC", "DC", "F1", "C-c", "Space", "a". Esc sent together with "[" or
  // "O" can read as the start of a key's sequence: after "Escape", wait for
  // its effect on the screen before sending either.
  void sendKeys(std::initializer_list<std::string> keys);
  // Literal text, each character one key.
  void sendText(const std::string& text);
  void resize(int width, int height);
  // Sends a signal to the running command (the wrapper's child). False if
  // it is not running.
  bool signalCommand(int signalNumber);
  // Closes the terminal window, as a user closing it does: the terminal
  // hangs up, its session leader (the wrapper) gets SIGHUP and then the
  // foreground processes. Only the exit status can be read afterwards, and
  // only with statusAfterHangUp.
  void closeWindow();

  // The visible rows, 1-based: row(r) is the UTF-8 text of screen row r
  // without trailing blanks ("" beyond the screen).
  std::vector<std::string> rows();
  std::string rowText(int row);
  // The character at (row, column), both 1-based, as UTF-8 (" " if blank).
  std::string cell(int row, int column);
  // length cells from (row, column) on.
  std::string textAt(int row, int column, int length);
  // All rows, one per line, for failure messages.
  std::string screen();

  bool waitForText(const std::string& text, double timeoutSeconds = kDefaultTimeout);
  bool waitUntil(const std::function<bool()>& condition, double timeoutSeconds = kDefaultTimeout);
  // The command's exit status (128 + n when killed by signal n), or nothing
  // if it is still running when the timeout passes.
  std::optional<int> waitForExit(double timeoutSeconds = kDefaultTimeout);
  // Valid once waitForExit has returned a status (not after closeWindow).
  TerminalAfterExit terminalAfterExit();
  bool cursorShown();
  // The cursor's row and column, 1-based.
  std::pair<int, int> cursorPlace();
  // Whether the pane shows the alternate screen (a full-screen program).
  bool alternateScreenOn();

 private:
  std::string tmux(std::vector<std::string> arguments);

  ScratchDirectory scratch_;
  std::string socket_;
  std::string session_ = "e2e";
};

// text in single quotes for sh.
std::string shellQuoted(const std::string& text);
// A POSIX TZ value under which the local time is now about half past the
// given hour (0..23), so the hour holds for the rest of a test.
std::string timeZoneForLocalHour(int hour);
