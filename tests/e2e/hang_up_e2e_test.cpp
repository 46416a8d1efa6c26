// Hang-up and termination in a real terminal: hours booked in the hours
// editor are saved when the program is sent SIGHUP or SIGTERM or its window
// is closed, and the exit status tells the signal; an entry that the
// signal cuts short books none of its amounts; Ctrl-C saves nothing.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/program_start.h"
#include "tests/e2e/tmux_driver.h"
#include "tests/support/files.h"
#include "tests/support/scratch_directory.h"

namespace {

// One employee record, Ann of Deli, without hours.
std::string annRecord() {
  std::string r(190, '\0');
  r.replace(8, 4, "Deli");
  r.replace(28, 3, "Ann");
  return r;
}

float hoursAt(const std::string& record, std::size_t offset) {
  float value = 0;
  if (record.size() >= offset + sizeof value)
    std::memcpy(&value, record.data() + offset, sizeof value);
  return value;
}

enum class Ending { kSigHup, kSigTerm, kCloseWindow, kCtrlC };

struct EndingCase {
  const char* name;
  Ending ending;
  int status;
  bool saved;
};

TEST(HangUpE2eTest, WholeHoursEntriesAreSavedOnHangUpAndTerminationButNotOnCtrlC) {
  const EndingCase cases[] = {
      {"SIGHUP", Ending::kSigHup, 128 + SIGHUP, true},
      {"SIGTERM", Ending::kSigTerm, 128 + SIGTERM, true},
      {"closed window", Ending::kCloseWindow, 128 + SIGHUP, true},
      {"Ctrl-C", Ending::kCtrlC, 128 + SIGINT, false},
  };
  for (const EndingCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory data;
    writeFileBytes(data.file("employee.dat"), annRecord());
    writePasswordFile(data.file("!"), "");
    TerminalOptions options;
    options.workingDirectory = data.path();
    options.environment = {{"PAYROTA_SCRAMBLE", std::to_string(kE2eScramble)}};
    options.statusAfterHangUp = c.ending == Ending::kCloseWindow;
    TmuxTerminal terminal(shellQuoted(PAYROTA_BINARY), options);
    ASSERT_TRUE(logInToMainMenu(terminal)) << terminal.screen();
    terminal.sendKeys({"2"});
    ASSERT_TRUE(terminal.waitForText("1) Daily Hours Maintenance")) << terminal.screen();
    terminal.sendKeys({"1"});
    ASSERT_TRUE(terminal.waitForText("Ann")) << terminal.screen();
    terminal.sendKeys({"Enter"});
    ASSERT_TRUE(terminal.waitForText("Other: ")) << terminal.screen();
    // One whole entry: 8 hours worked, 2 sick, 1 vacation, 0 other.
    for (const char* amount : {"8", "2", "1", "0"}) {
      terminal.sendText(amount);
      terminal.sendKeys({"Enter"});
    }
    ASSERT_TRUE(terminal.waitUntil([&] { return terminal.textAt(20, 3, 6) != "Other:"; }))
        << terminal.screen();
    // Ann again: hours worked and sick accepted; the vacation typed, not accepted.
    terminal.sendKeys({"Enter"});
    ASSERT_TRUE(terminal.waitForText("Other: ")) << terminal.screen();
    terminal.sendText("8");
    terminal.sendKeys({"Enter"});
    terminal.sendText("2");
    terminal.sendKeys({"Enter"});
    terminal.sendText("5");
    ASSERT_TRUE(terminal.waitUntil([&] { return terminal.textAt(19, 8, 1) == "5"; }))
        << terminal.screen();

    switch (c.ending) {
      case Ending::kSigHup:
        ASSERT_TRUE(terminal.signalCommand(SIGHUP));
        break;
      case Ending::kSigTerm:
        ASSERT_TRUE(terminal.signalCommand(SIGTERM));
        break;
      case Ending::kCloseWindow:
        terminal.closeWindow();
        break;
      case Ending::kCtrlC:
        terminal.sendKeys({"C-c"});
        break;
    }
    ASSERT_EQ(terminal.waitForExit(), c.status);

    const std::string saved = readFileBytes(data.file("employee.dat"));
    ASSERT_EQ(saved.size(), 190u);
    // The whole entry only, once.
    EXPECT_EQ(hoursAt(saved, 98), c.saved ? 8 : 0) << "regular hours";
    EXPECT_EQ(hoursAt(saved, 106), c.saved ? 2 : 0) << "sick hours";
    EXPECT_EQ(hoursAt(saved, 110), c.saved ? 1 : 0) << "vacation hours";
    if (c.ending != Ending::kCloseWindow) {
      const TerminalAfterExit after = terminal.terminalAfterExit();
      EXPECT_TRUE(after.echo && after.canonical && after.cursorShown) << after.stty;
      EXPECT_FALSE(after.alternateScreen);
    }
  }
}

// A save that fails at a hang-up or termination (here something that is
// no file stands in the place of the employee file's temporary) says so:
// the terminal is given back, one line on standard error names the file
// and the error, and the exit status is 1. The old file stays.
TEST(HangUpE2eTest, AFailedSaveOnHangUpOrTerminationIsReportedWithStatusOne) {
  for (const int signalNumber : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signalNumber);
    ScratchDirectory data, output;
    writeFileBytes(data.file("employee.dat"), annRecord());
    writePasswordFile(data.file("!"), "");
    TerminalOptions options;
    options.workingDirectory = data.path();
    options.environment = {{"PAYROTA_SCRAMBLE", std::to_string(kE2eScramble)}};
    const std::string errors = output.file("stderr");
    TmuxTerminal terminal(shellQuoted(PAYROTA_BINARY) + " 2>" + shellQuoted(errors), options);
    ASSERT_TRUE(logInToMainMenu(terminal)) << terminal.screen();
    std::filesystem::create_directory(data.file("employee.dat.tmp"));
    ASSERT_TRUE(terminal.signalCommand(signalNumber));
    ASSERT_EQ(terminal.waitForExit(), 1);
    EXPECT_EQ(readFileBytes(errors), "payrota: could not save employee.dat: File exists\n");
    EXPECT_EQ(readFileBytes(data.file("employee.dat")), annRecord());
    const TerminalAfterExit after = terminal.terminalAfterExit();
    EXPECT_TRUE(after.echo && after.canonical && after.cursorShown) << after.stty;
    EXPECT_FALSE(after.alternateScreen);
  }
}

// A report cut short at its sales prompt, by Ctrl-C or a hang-up, leaves
// last week's report whole and no temporary file.
TEST(HangUpE2eTest, AReportCutShortAtTheSalesPromptLeavesThePreviousReportWhole) {
  const EndingCase cases[] = {
      {"Ctrl-C", Ending::kCtrlC, 128 + SIGINT, false},
      {"SIGHUP", Ending::kSigHup, 128 + SIGHUP, true},
  };
  for (const EndingCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory data;
    writeFileBytes(data.file("employee.dat"), annRecord());
    writeFileBytes(data.file("weekly.rpt"), "last week's report\n");
    writePasswordFile(data.file("!"), "");
    TerminalOptions options;
    options.workingDirectory = data.path();
    options.environment = {{"PAYROTA_SCRAMBLE", std::to_string(kE2eScramble)}};
    TmuxTerminal terminal(shellQuoted(PAYROTA_BINARY), options);
    ASSERT_TRUE(logInToMainMenu(terminal)) << terminal.screen();
    terminal.sendKeys({"2"});
    ASSERT_TRUE(terminal.waitForText("3) Clear Hour Fields")) << terminal.screen();
    terminal.sendKeys({"2"});
    ASSERT_TRUE(terminal.waitForText("Enter sales for Deli department:")) << terminal.screen();
    if (c.ending == Ending::kCtrlC)
      terminal.sendKeys({"C-c"});
    else
      ASSERT_TRUE(terminal.signalCommand(SIGHUP));
    ASSERT_EQ(terminal.waitForExit(), c.status);
    EXPECT_EQ(readFileBytes(data.file("weekly.rpt")), "last week's report\n");
    EXPECT_EQ(directoryEntries(data.path()),
              (std::vector<std::string>{"!", "employee.dat", "weekly.rpt"}));
  }
}

}  // namespace
