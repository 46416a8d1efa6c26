// The main program in a real terminal: teletype login, the full-screen start
// screen, the main menu, and every way out leaving the terminal usable.
#include <gtest/gtest.h>
#include <signal.h>

#include <memory>
#include <string>

#include "tests/e2e/program_start.h"
#include "tests/e2e/tmux_driver.h"
#include "tests/support/scratch_directory.h"
#include "text/banner.h"

namespace {

// Each test gets a fresh store directory, runs the program in a tmux terminal, drives it with
// keys, signals or resizes, and compares screen cells and exit status with fixed values. The
// fixture's startPayrota hides the launcher of the same name in program_start.h, so hour, locale,
// command prefix and hang-up handling can vary. Tests of the full screen go through logIn first;
// those about the password prompt wait for it themselves. expectRestored reads what the program
// left behind, so it belongs after waitForExit. Rows and columns count from 1.
constexpr const char* kNotice = "Payrota needs a terminal of at least 80 columns and 25 rows.";

class StartScreenE2eTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The first password file with an empty password, so Enter alone logs in.
    writePasswordFile(data.file("!"), "");
  }

  // commandPrefix goes before the program on its command line.
  std::unique_ptr<TmuxTerminal> startPayrota(int hour = 9, const std::string& locale = "",
                                             const std::string& commandPrefix = "",
                                             bool statusAfterHangUp = false) {
    TerminalOptions options;
    options.workingDirectory = data.path();
    options.environment = {{"PAYROTA_SCRAMBLE", std::to_string(kE2eScramble)},
                           {"TZ", timeZoneForLocalHour(hour)}};
    // An empty locale adds no LC_ALL. That matters when commandPrefix sets single categories,
    // because LC_ALL would override them.
    if (!locale.empty()) options.environment.push_back({"LC_ALL", locale});
    options.statusAfterHangUp = statusAfterHangUp;
    // The prefix goes in unquoted so that the shell interprets it, as assignments or as a whole
    // statement; it must bring its own trailing space or semicolon. Only the program's path is
    // quoted.
    return std::make_unique<TmuxTerminal>(commandPrefix + shellQuoted(PAYROTA_BINARY), options);
  }

  // From the start to the start screen's key wait.
  static void logIn(TmuxTerminal& terminal) {
    // A failed ASSERT here leaves only this helper; the calling test carries on with its next
    // statement.
    ASSERT_TRUE(terminal.waitForText("Enter Password.")) << terminal.screen();
    EXPECT_TRUE(terminal.waitUntil([&] { return !terminal.cursorShown(); }))
        << "the cursor is hidden from the start";
    terminal.sendKeys({"Enter"});
    ASSERT_TRUE(terminal.waitForText("press any key to continue...")) << terminal.screen();
  }

  static void expectRestored(TmuxTerminal& terminal) {
    const TerminalAfterExit after = terminal.terminalAfterExit();
    // Echo and line mode are settings of the terminal device, while the cursor and the alternate
    // screen are state of the emulator. Restoring one pair does not restore the other, so both are
    // checked.
    EXPECT_TRUE(after.echo) << after.stty;
    EXPECT_TRUE(after.canonical) << after.stty;
    EXPECT_TRUE(after.cursorShown);
    EXPECT_FALSE(after.alternateScreen);
  }

  static bool showsStartScreen(TmuxTerminal& terminal) {
    // Returns a bool instead of asserting, so waitUntil can poll it during a redraw. Opposite
    // corners show that the frame spans its full size, and "Good " matches at every hour.
    return terminal.rowText(1) == kBannerLine && terminal.cell(2, 1) == "╔" &&
           terminal.cell(24, 80) == "╝" && terminal.textAt(3, 2, 5) == "Good ";
  }

  ScratchDirectory data;
};

TEST_F(StartScreenE2eTest, StartScreenThenMainMenuThenEscapeEndsCleanly) {
  auto terminal = startPayrota(9);
  logIn(*terminal);

  EXPECT_EQ(terminal->rowText(1), kBannerLine);
  EXPECT_EQ(terminal->cell(2, 1), "╔");
  EXPECT_EQ(terminal->cell(2, 80), "╗");
  EXPECT_EQ(terminal->cell(24, 1), "╚");
  EXPECT_EQ(terminal->cell(24, 80), "╝");
  std::string doubleLine;
  // "═" takes several bytes in UTF-8, so the line is built by appending. 78 is the 80 columns less
  // the two corners.
  for (int i = 0; i < 78; ++i) doubleLine += "═";
  EXPECT_EQ(terminal->textAt(2, 2, 78), doubleLine);
  EXPECT_EQ(terminal->textAt(24, 2, 78), doubleLine);
  for (int row = 3; row <= 23; ++row) {
    EXPECT_EQ(terminal->cell(row, 1), "║") << "row " << row;
    EXPECT_EQ(terminal->cell(row, 80), "║") << "row " << row;
  }
  EXPECT_EQ(terminal->textAt(3, 2, 13), "Good morning,") << terminal->screen();
  EXPECT_EQ(terminal->rowText(25), "");

  terminal->sendKeys({"Space"});
  ASSERT_TRUE(terminal->waitForText("Main Menu")) << terminal->screen();
  // The frame stays while the menu is shown.
  EXPECT_EQ(terminal->cell(2, 1), "╔");
  EXPECT_EQ(terminal->rowText(1), kBannerLine);

  terminal->sendKeys({"Escape"});
  EXPECT_EQ(terminal->waitForExit(), 0) << terminal->screen();
  expectRestored(*terminal);
}

TEST_F(StartScreenE2eTest, GreetingFollowsTheLocalHourAtTheStart) {
  const struct {
    int hour;
    const char* greeting;
  } cases[] = {{14, "Good afternoon,"}, {20, "Good evening,"}};
  for (const auto& c : cases) {
    // The terminal goes out of scope at the end of each pass, before the next run starts in the
    // same directory, where a program still running would have the new one refused.
    auto terminal = startPayrota(c.hour);
    logIn(*terminal);
    EXPECT_EQ(terminal->cell(3, 1), "║");
    // The byte count serves as the column count because the greetings are plain ASCII: "Good
    // afternoon," is 15 of both.
    EXPECT_EQ(terminal->textAt(3, 2, static_cast<int>(std::string(c.greeting).size())), c.greeting)
        << terminal->screen();
  }
}

TEST_F(StartScreenE2eTest, OutsideAUtf8LocaleTheFrameIsDrawnInAscii) {
  auto terminal = startPayrota(9, "C");
  logIn(*terminal);
  EXPECT_EQ(terminal->textAt(2, 1, 3), "+--") << terminal->screen();
  EXPECT_EQ(terminal->cell(2, 80), "+");
  EXPECT_EQ(terminal->cell(12, 1), "|");
  EXPECT_EQ(terminal->cell(12, 80), "|");
  EXPECT_EQ(terminal->textAt(24, 78, 3), "--+");
  EXPECT_EQ(terminal->textAt(3, 2, 13), "Good morning,");
}

TEST_F(StartScreenE2eTest, ALocaleMissingForAnotherCategoryLeavesTheFrameInUtf8) {
  // The character set comes from LC_CTYPE alone: time and number locales
  // that are not installed change nothing on the screen.
  auto terminal = startPayrota(9, "", "LC_TIME=xx_XX.UTF-8 LC_NUMERIC=xx_XX.UTF-8 ");
  logIn(*terminal);
  EXPECT_EQ(terminal->cell(2, 1), "╔") << terminal->screen();
  EXPECT_EQ(terminal->cell(12, 80), "║");
  EXPECT_EQ(terminal->cell(24, 80), "╝");
}

TEST_F(StartScreenE2eTest, CtrlCAtTheStartScreenEndsAtOnceAndRestoresTheTerminal) {
  auto terminal = startPayrota();
  logIn(*terminal);
  terminal->sendKeys({"C-c"});
  // The shell's convention for death by a signal: SIGINT is 2, so 130 is expected.
  EXPECT_EQ(terminal->waitForExit(), 128 + SIGINT) << terminal->screen();
  expectRestored(*terminal);
}

TEST_F(StartScreenE2eTest, CtrlCAtThePasswordPromptEndsAtOnceAndRestoresTheTerminal) {
  auto terminal = startPayrota();
  ASSERT_TRUE(terminal->waitForText("Enter Password.")) << terminal->screen();
  terminal->sendKeys({"C-c"});
  EXPECT_EQ(terminal->waitForExit(), 128 + SIGINT) << terminal->screen();
  expectRestored(*terminal);
  EXPECT_TRUE(terminal->waitForText(kBannerLine)) << "the teletype output stays readable";
}

TEST_F(StartScreenE2eTest, TerminationSignalsInFullScreenRestoreTheTerminal) {
  for (int signalNumber : {SIGTERM, SIGHUP}) {
    auto terminal = startPayrota();
    logIn(*terminal);
    // Without a hidden cursor beforehand, finding it shown after the exit would prove nothing.
    ASSERT_FALSE(terminal->cursorShown()) << "the start screen hides the cursor";
    ASSERT_TRUE(terminal->signalCommand(signalNumber));
    EXPECT_EQ(terminal->waitForExit(), 128 + signalNumber) << terminal->screen();
    expectRestored(*terminal);
  }
}

TEST_F(StartScreenE2eTest, EndOfInputWhileAKeyIsAwaitedEndsWithStatus1) {
  // With hang-ups ignored, as under nohup, a closed window leaves the
  // program only the end of its input.
  auto terminal = startPayrota(9, "", "trap '' HUP; ", true);
  ASSERT_TRUE(terminal->waitForText("Enter Password.")) << terminal->screen();
  terminal->closeWindow();
  // An ignored signal stays ignored in the program the shell starts, so the status is 1 and not
  // 129 for SIGHUP. The last argument to startPayrota keeps the status available after the window
  // has gone.
  EXPECT_EQ(terminal->waitForExit(), 1);
}

TEST_F(StartScreenE2eTest, ATooSmallTerminalShowsANoticeUntilItIsResizedBack) {
  auto terminal = startPayrota();
  logIn(*terminal);

  terminal->resize(60, 20);
  // The notice is exactly 60 characters long, so it just fits on one row of this width.
  ASSERT_TRUE(terminal->waitForText(kNotice)) << terminal->screen();
  EXPECT_EQ(terminal->screen().find("Good "), std::string::npos) << terminal->screen();

  terminal->resize(80, 25);
  ASSERT_TRUE(terminal->waitUntil([&] { return showsStartScreen(*terminal); }))
      << terminal->screen();
  EXPECT_EQ(terminal->screen().find(kNotice), std::string::npos);
  EXPECT_TRUE(terminal->waitForText("press any key to continue..."));

  // A larger terminal shows the screen at its top left, the rest blank.
  terminal->resize(100, 30);
  ASSERT_TRUE(terminal->waitUntil([&] { return showsStartScreen(*terminal); }))
      << terminal->screen();
  EXPECT_EQ(terminal->cell(2, 80), "╗");
  // textAt keeps blanks, so columns 81 to 100 compare as 20 spaces, whereas rowText gives an empty
  // string for a blank row.
  EXPECT_EQ(terminal->textAt(2, 81, 20), std::string(20, ' '));
  EXPECT_EQ(terminal->rowText(26), "");

  // The program still works: on to the menu and out.
  terminal->sendKeys({"Space"});
  ASSERT_TRUE(terminal->waitForText("Main Menu")) << terminal->screen();
  terminal->sendKeys({"Escape"});
  EXPECT_EQ(terminal->waitForExit(), 0) << terminal->screen();
  expectRestored(*terminal);
}

}  // namespace
