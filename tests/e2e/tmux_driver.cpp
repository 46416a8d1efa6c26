/*
 * Runs a shell command in a private tmux session and watches it from outside. The constructor
 * writes wrapper scripts into the scratch directory and has tmux start them; from then on each key
 * press, screen capture and query is a separate short-lived tmux client started through run().
 * Results that tmux cannot report, the exit status and the terminal modes, come back as files that
 * the scripts leave in that directory. Waiting is therefore polling: waitUntil repeats a condition
 * that captures the screen or looks for the status file.
 */
#include "tests/e2e/tmux_driver.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "tests/support/files.h"

namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(40);

struct RunResult {
  // The exit code, -1 when a signal ended the program, or 127 when it could not be started.
  int status;
  std::string output;  // standard output and standard error
};

// Runs a program (looked up in PATH) with these arguments, without a shell.
RunResult run(const std::vector<std::string>& arguments) {
  int output[2];
  if (pipe(output) != 0) throw std::runtime_error("pipe failed");
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    // Without this the child would share the test runner's standard input and could take keys from
    // it.
    const int nothing = open("/dev/null", O_RDONLY);
    dup2(nothing, STDIN_FILENO);
    dup2(output[1], STDOUT_FILENO);
    dup2(output[1], STDERR_FILENO);
    close(output[0]);
    close(output[1]);
    // The server takes its environment from its first client: a UTF-8
    // locale, and no tie to a tmux the tests may run inside.
    unsetenv("TMUX");
    unsetenv("LC_ALL");
    unsetenv("LC_CTYPE");
    setenv("LANG", "C.UTF-8", 1);
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
      argv.push_back(const_cast<char*>(argument.c_str()));
    // execvp finds the end of the list by this null pointer.
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    // Reached only when execvp fails. _exit, unlike exit, does not flush stdio buffers copied from
    // the test process, which would print their text twice.
    _exit(127);
  }
  // While the parent holds a write end, read never reports end of file and the loop below would
  // not end. The output is drained before waitpid, since a child blocked on a full pipe could not
  // exit.
  close(output[1]);
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(output[0], buffer, sizeof buffer);
    if (got > 0) {
      text.append(buffer, static_cast<std::size_t>(got));
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    break;
  }
  close(output[0]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text};
}

// Asked once per test process and then kept. A missing entry and a missing infocmp (status 127)
// both lead to "screen".
std::string terminalType() {
  static const std::string type =
      run({"infocmp", "tmux-256color"}).status == 0 ? "tmux-256color" : "screen";
  return type;
}

// Splits UTF-8 text into its characters.
std::vector<std::string> characters(const std::string& text) {
  // The lead byte gives the length: "√" is E2 88 9A, and E2 is at least E0 but below F0, so three
  // bytes are taken. A sequence cut off at the end yields the bytes that are left.
  std::vector<std::string> result;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t length = 1;
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    if (lead >= 0xF0)
      length = 4;
    else if (lead >= 0xE0)
      length = 3;
    else if (lead >= 0xC0)
      length = 2;
    result.push_back(text.substr(i, length));
    i += length;
  }
  return result;
}

// Compares whole words, because stty writes a mode that is off as "-echo" and has others such as
// "echoe"; a substring search would find "echo" in both.
bool hasSttyFlag(const std::string& stty, const std::string& flag) {
  std::string token;
  std::istringstream words(stty);
  while (words >> token) {
    if (!token.empty() && token.back() == ';') token.pop_back();
    if (token == flag) return true;
  }
  return false;
}

}  // namespace

// Inside single quotes sh treats only the quote itself specially, so each one closes the string,
// adds an escaped quote and reopens it: it's becomes 'it'\''s'. Empty text becomes '', still one
// argument.
std::string shellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'')
      quoted += "'\\''";
    else
      quoted += c;
  }
  return quoted + "'";
}

// Returns once tmux has created the session, which may be before the command has drawn anything,
// so callers wait for text first.
TmuxTerminal::TmuxTerminal(const std::string& command, const TerminalOptions& options) {
  socket_ = scratch_.file("tmux.socket");
  const std::string directory =
      options.workingDirectory.empty() ? scratch_.path() : options.workingDirectory;
  std::ostringstream script;
  // A Ctrl-C that reaches the wrapper too must not end it before it has
  // written the status; the command itself gets SIGINT's default.
  script << "trap : INT\n"
         << "unset LC_ALL LC_CTYPE LC_MESSAGES LANGUAGE\n"
         << "export LANG=C.UTF-8\n"
         << "export TERM=" << shellQuoted(terminalType()) << "\n";
  // Written after the defaults, so a test can replace TERM or LANG, or set LC_ALL again.
  for (const auto& [name, value] : options.environment)
    script << "export " << name << "=" << shellQuoted(value) << "\n";
  script << "cd " << shellQuoted(directory) << " || exit 111\n";
  // The rename makes the file appear complete. Written in place, it could be polled while still
  // empty, and atoi would read that as status 0.
  const std::string publishStatus = "echo \"$status\" > " +
                                    shellQuoted(scratch_.file("status.partial")) + "\nmv " +
                                    shellQuoted(scratch_.file("status.partial")) + " " +
                                    shellQuoted(scratch_.file("status")) + "\n";
  if (options.statusAfterHangUp) {
    // The inner shell lives on when the wrapper dies of the hang-up; the
    // command gets SIGHUP's default all the same. The wrapper's death
    // orphans the command's process group, and the system then sends it
    // SIGCONT: under the sanitizers that can cancel the stop on which the
    // leak check at the program's exit waits, and the program never ends.
    // So a run whose terminal goes away does without the leak check.
    writeFileBytes(scratch_.file("command.sh"),
                   "trap : HUP\n"
                   "export ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\"\n" +
                       command + "\nstatus=$?\n" + publishStatus + "exit $status\n");
    // The inner shell exits with the command's status, so the wrapper, if it still lives,
    // publishes the same number again.
    script << "sh " << shellQuoted(scratch_.file("command.sh")) << "\n";
  } else {
    script << command << "\n";
  }
  // Here stty runs before the status is published, so in a plain run the modes are on disk when
  // waitForExit returns. The endless sleep keeps the pane, and with it the last screen, readable.
  script << "status=$?\n"
         << "stty -a > " << shellQuoted(scratch_.file("stty")) << " 2>&1\n"
         << publishStatus << "while :; do sleep 3600; done\n";
  writeFileBytes(scratch_.file("run.sh"), script.str());
  // tmux's status line would take one row from the program; without it the pane has the full
  // requested height.
  writeFileBytes(scratch_.file("tmux.conf"), "set -g status off\n");
  // Naming a configuration file with -f keeps the user's own tmux settings out of the run.
  const RunResult started =
      run({"tmux", "-u", "-S", socket_, "-f", scratch_.file("tmux.conf"), "new-session", "-d", "-s",
           session_, "-x", std::to_string(options.width), "-y", std::to_string(options.height),
           "sh " + shellQuoted(scratch_.file("run.sh"))});
  if (started.status != 0) throw std::runtime_error("tmux new-session failed: " + started.output);
}

// Runs before the members are destroyed, so the socket is still there to reach the server. The
// result is ignored, as the server may already be gone.
TmuxTerminal::~TmuxTerminal() { run({"tmux", "-S", socket_, "kill-server"}); }

// Returns the output alone: when tmux fails, callers get its error text and must not mistake it
// for an answer.
std::string TmuxTerminal::tmux(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), {"tmux", "-u", "-S", socket_});
  return run(arguments).output;
}

void TmuxTerminal::sendKeys(std::initializer_list<std::string> keys) {
  std::vector<std::string> arguments{"send-keys", "-t", session_};
  arguments.insert(arguments.end(), keys.begin(), keys.end());
  tmux(arguments);
}

// With -l tmux looks up no key names, so "Enter" arrives as five letters.
void TmuxTerminal::sendText(const std::string& text) {
  tmux({"send-keys", "-t", session_, "-l", text});
}

void TmuxTerminal::resize(int width, int height) {
  tmux(
      {"resize-window", "-t", session_, "-x", std::to_string(width), "-y", std::to_string(height)});
}

bool TmuxTerminal::signalCommand(int signalNumber) {
  // An error message instead of a number makes atoi return 0, which counts as not running.
  const int wrapper =
      std::atoi(tmux({"display-message", "-p", "-t", session_, "#{pane_pid}"}).c_str());
  if (wrapper <= 0) return false;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    // /proc/<pid>/stat: pid (command) state ppid ...; the command may hold
    // blanks and parentheses, so read after the last ')'.
    std::string stat;
    try {
      stat = readFileBytes(entry.path().string() + "/stat");
    } catch (const std::exception&) {
      continue;  // a process of another test that ended while the list was read
    }
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos) continue;
    // For "4242 (my prog) S 4100 ..." the rest is " S 4100 ...", giving state S and parent 4100;
    // process 4242 is signalled if the wrapper is 4100.
    std::istringstream fields(stat.substr(close + 1));
    std::string state;
    int parent = 0;
    if (fields >> state >> parent && parent == wrapper)
      return kill(std::atoi(name.c_str()), signalNumber) == 0;
  }
  return false;
}

void TmuxTerminal::closeWindow() { tmux({"kill-pane", "-t", session_}); }

std::vector<std::string> TmuxTerminal::rows() {
  // -N keeps every blank cell the program wrote (no -J: joining wrapped
  // lines would shift the rows).
  std::istringstream captured(tmux({"capture-pane", "-p", "-N", "-t", session_}));
  std::vector<std::string> result;
  std::string line;
  while (std::getline(captured, line)) result.push_back(line);
  return result;
}

std::string TmuxTerminal::rowText(int row) {
  const std::vector<std::string> all = rows();
  if (row < 1 || row > static_cast<int>(all.size())) return "";
  std::string text = all[static_cast<std::size_t>(row - 1)];
  // A row of blanks only has no such position and is erased from 0, leaving "".
  const std::size_t end = text.find_last_not_of(' ');
  text.erase(end == std::string::npos ? 0 : end + 1);
  return text;
}

// Columns count characters, not bytes, and places outside the row or screen read as blanks, so the
// result has length characters. On the row "√ Bo", columns 2 to 5 give " Bo ".
std::string TmuxTerminal::textAt(int row, int column, int length) {
  const std::vector<std::string> all = rows();
  const std::vector<std::string> cells = row >= 1 && row <= static_cast<int>(all.size())
                                             ? characters(all[static_cast<std::size_t>(row - 1)])
                                             : std::vector<std::string>{};
  std::string text;
  for (int c = column; c < column + length; ++c)
    text += c >= 1 && c <= static_cast<int>(cells.size()) ? cells[static_cast<std::size_t>(c - 1)]
                                                          : " ";
  return text;
}

std::string TmuxTerminal::cell(int row, int column) { return textAt(row, column, 1); }

std::string TmuxTerminal::screen() {
  std::string text;
  for (const std::string& line : rows()) text += line + "\n";
  return text;
}

// The condition is tested before the clock, so it runs at least once even with a zero timeout, and
// once more after the last sleep. The steady clock keeps changes of the system time out of the
// deadline.
bool TmuxTerminal::waitUntil(const std::function<bool()>& condition, double timeoutSeconds) {
  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                            std::chrono::duration<double>(timeoutSeconds));
  for (;;) {
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kPollInterval);
  }
}

// Rows are joined by line breaks, so text that wraps onto a second row is not found.
bool TmuxTerminal::waitForText(const std::string& text, double timeoutSeconds) {
  return waitUntil([&] { return screen().find(text) != std::string::npos; }, timeoutSeconds);
}

std::optional<int> TmuxTerminal::waitForExit(double timeoutSeconds) {
  const std::string statusFile = scratch_.file("status");
  if (!waitUntil([&] { return std::filesystem::exists(statusFile); }, timeoutSeconds))
    return std::nullopt;
  return std::atoi(readFileBytes(statusFile).c_str());
}

bool TmuxTerminal::cursorShown() {
  // tmux answers "1" and a line break, so only the start is compared.
  return tmux({"display-message", "-p", "-t", session_, "#{cursor_flag}"}).rfind("1", 0) == 0;
}

std::pair<int, int> TmuxTerminal::cursorPlace() {
  std::istringstream place(
      tmux({"display-message", "-p", "-t", session_, "#{cursor_y} #{cursor_x}"}));
  int row = -1;
  int column = -1;
  place >> row >> column;
  // tmux counts from 0: "4 1" becomes row 5, column 2.
  return {row + 1, column + 1};
}

TerminalAfterExit TmuxTerminal::terminalAfterExit() {
  TerminalAfterExit state;
  state.stty = readFileBytes(scratch_.file("stty"));
  state.echo = hasSttyFlag(state.stty, "echo");
  state.canonical = hasSttyFlag(state.stty, "icanon");
  state.cursorShown = cursorShown();
  state.alternateScreen = alternateScreenOn();
  return state;
}

bool TmuxTerminal::alternateScreenOn() {
  return tmux({"display-message", "-p", "-t", session_, "#{alternate_on}"}).rfind("1", 0) == 0;
}

std::string timeZoneForLocalHour(int hour) {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  const int utcMinutes = utc.tm_hour * 60 + utc.tm_min;
  // Aims at minute 30, leaving about half an hour either way. The two corrections bring the offset
  // into -720..719 minutes: at 23:10 UTC, hour 10 gives 630 - 1390 = -760, then 680, and the
  // result is "PRT-11:20", local time 10:30.
  int ahead = (hour * 60 + 30) - utcMinutes;  // local time minus UTC, minutes
  if (ahead >= 720) ahead -= 1440;
  if (ahead < -720) ahead += 1440;
  // POSIX offsets count west of UTC as positive.
  const int west = -ahead;
  // The sign is printed separately, because an offset of -30 minutes has 0 whole hours and would
  // lose it.
  const int magnitude = west < 0 ? -west : west;
  char zone[32];
  std::snprintf(zone, sizeof zone, "PRT%c%d:%02d", west < 0 ? '-' : '+', magnitude / 60,
                magnitude % 60);
  return zone;
}
