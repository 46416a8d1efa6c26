// Everything the main program writes to its terminal, fed also to a second
// terminal emulator that carries out only the plain controls and no repeat
// (pyte): under each terminal name it must show the very screen tmux shows
// for the same run, at the login, on the start screen, at the main menu, in
// the hours list and after a report. The program runs in tmux under a
// recorder (pty_record.py) that copies its output to a log; pyte_screen.py
// replays the log.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/e2e/program_start.h"
#include "tests/e2e/tmux_driver.h"
#include "tests/support/scratch_directory.h"

namespace {

const std::string kScripts = E2E_SCRIPTS;

// Standard output of a shell command line; empty when it fails.
std::string outputOf(const std::string& command) {
  std::string text;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return text;
  char buffer[4096];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    text.append(buffer, got);
  return pclose(pipe) == 0 ? text : "";
}

std::string withoutTrailingBlanks(std::string line) {
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

// 25 rows without trailing blanks, then the cursor: "cursor ROW COLUMN" or
// "cursor hidden".
std::string tmuxPicture(TmuxTerminal& terminal) {
  std::vector<std::string> rows = terminal.rows();
  rows.resize(25);
  std::string text;
  for (const std::string& row : rows) text += withoutTrailingBlanks(row) + "\n";
  if (!terminal.cursorShown()) return text + "cursor hidden\n";
  const auto [row, column] = terminal.cursorPlace();
  return text + "cursor " + std::to_string(row) + " " + std::to_string(column) + "\n";
}

std::string pytePicture(const std::string& log) {
  return outputOf(shellQuoted(PYTE_PYTHON) + " " + shellQuoted(kScripts + "/pyte_screen.py") + " " +
                  shellQuoted(log));
}

class SecondEmulator : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    const std::string term = GetParam();
    if (std::system(("infocmp " + shellQuoted(term) + " >/dev/null 2>&1").c_str()) != 0)
      GTEST_SKIP() << "terminfo has no entry for " << term;
    ASSERT_EQ(std::system((shellQuoted(PYTE_PYTHON) + " -c 'import pyte'").c_str()), 0)
        << PYTE_PYTHON << " cannot import pyte (Debian package python3-pyte)";
    // The demo store's week: 32 employees in five departments.
    ASSERT_EQ(std::system(("cd " + shellQuoted(store.path()) + " && " +
                           shellQuoted(SAMPLE_STORE_BINARY) + " >/dev/null")
                              .c_str()),
              0);
    writePasswordFile(store.file("!"), "");
  }

  // Pyte's picture of the log must come to be tmux's.
  void expectSameScreen(TmuxTerminal& terminal, const char* where) {
    std::string inTmux;
    std::string inPyte;
    const bool same = terminal.waitUntil(
        [&] {
          inTmux = tmuxPicture(terminal);
          inPyte = pytePicture(log);
          return inTmux == inPyte;
        },
        5);
    EXPECT_TRUE(same) << where << " under TERM=" << GetParam() << "\ntmux shows:\n"
                      << inTmux << "pyte shows:\n"
                      << inPyte;
  }

  ScratchDirectory store;
  ScratchDirectory logs;
  const std::string log = logs.file("terminal.log");
};

// Keys, then the text tmux shows once the screen they lead to is drawn.
struct Step {
  std::vector<std::string> keys;
  const char* text;
  const char* where;
};

const Step kSteps[] = {
    {{}, "Enter Password.", "the login"},
    {{"Enter"}, "press any key to continue...", "the start screen"},
    {{"Space"}, "ESC) Save Records and Exit", "the main menu"},
    {{"2"}, "3) Clear Hour Fields", "the hours menu"},
    {{"1"}, "Reg hrs", "the hours list"},
    {{"Down", "Down", "PageDown"}, "Reg hrs", "the hours list a page on"},
    {{"Escape"}, "3) Clear Hour Fields", "the hours menu again"},
    {{"Escape"}, "ESC) Save Records and Exit", "the main menu again"},
    {{"3"}, "4) Clear Employee Schedules", "the scheduler menu"},
    {{"3"}, "Done. Press any key...", "after the employee listing"},
    {{"Space"}, "4) Clear Employee Schedules", "the scheduler menu again"},
    {{"Escape"}, "ESC) Save Records and Exit", "the main menu at the end"},
};

TEST_P(SecondEmulator, ShowsWhatTmuxShows) {
  const std::string recorder = shellQuoted(PYTE_PYTHON) + " " +
                               shellQuoted(kScripts + "/pty_record.py") + " " + shellQuoted(log);
  auto started = startPayrotaUnder(recorder, store.path(), {{"TERM", GetParam()}});
  TmuxTerminal& terminal = *started;
  for (const Step& step : kSteps) {
    const std::string before = terminal.screen();
    for (const std::string& key : step.keys) terminal.sendKeys({key});
    ASSERT_TRUE(terminal.waitUntil([&] {
      const std::string now = terminal.screen();
      // A step without keys waits for the program alone, which may have
      // drawn its screen before the first look.
      return (step.keys.empty() || now != before) && now.find(step.text) != std::string::npos;
    })) << step.where
        << ": no \"" << step.text << "\" on\n"
        << terminal.screen();
    expectSameScreen(terminal, step.where);
    // Once a screen differs, what follows would only differ from then on.
    if (HasFailure()) return;
  }
  terminal.sendKeys({"Escape"});
  EXPECT_EQ(terminal.waitForExit(), 0) << terminal.screen();
}

INSTANTIATE_TEST_SUITE_P(TerminalNames, SecondEmulator,
                         ::testing::Values("xterm-256color", "xterm", "screen", "tmux-256color",
                                           "vt100", "linux"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           for (char& c : name)
                             if (c == '-') c = '_';
                           return name;
                         });

}  // namespace
