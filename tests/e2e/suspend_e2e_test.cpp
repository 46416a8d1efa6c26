// Ctrl-Z in a real terminal, under a shell with job control: the program
// stops with the terminal restored, the shell takes over, and fg brings
// back the same screen and the same wait.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/program_start.h"
#include "tests/e2e/tmux_driver.h"
#include "tests/support/scratch_directory.h"

namespace {

constexpr const char* kPrompt = "e2e$ ";

class SuspendE2eTest : public ::testing::Test {
 protected:
  SuspendE2eTest() {
    writePasswordFile(data.file("!"), "");
    TerminalOptions options;
    options.workingDirectory = data.path();
    options.environment = {{"PS1", kPrompt}, {"PAYROTA_SCRAMBLE", std::to_string(kE2eScramble)}};
    shell = std::make_unique<TmuxTerminal>("sh -i", options);
  }

  // Runs the main program from the shell's prompt.
  void startPayrotaFromTheShell() {
    ASSERT_TRUE(shell->waitForText(kPrompt)) << shell->screen();
    shell->sendText(shellQuoted(PAYROTA_BINARY));
    shell->sendKeys({"Enter"});
  }

  // Ctrl-Z, then true once the shell prompts again with the program
  // stopped and the terminal its own again.
  bool suspend() {
    shell->sendKeys({"C-z"});
    return shell->waitUntil([&] {
      const std::vector<std::string> rows = shell->rows();
      std::size_t last = rows.size();
      while (last > 0 && rows[last - 1].find_first_not_of(' ') == std::string::npos) --last;
      return last > 0 && rows[last - 1].rfind(kPrompt, 0) == 0 &&
             shell->screen().find("Stopped") != std::string::npos && !shell->alternateScreenOn();
    });
  }

  // Types fg at the prompt, where the terminal echoes it as the shell
  // expects, and Enter.
  void continueInTheForeground() {
    shell->sendText("fg");
    EXPECT_TRUE(shell->waitForText(std::string(kPrompt) + "fg")) << shell->screen();
    shell->sendKeys({"Enter"});
  }

  ScratchDirectory data;
  std::unique_ptr<TmuxTerminal> shell;
};

TEST_F(SuspendE2eTest, CtrlZInTheMainMenuStopsAndFgPaintsTheSameScreenAgain) {
  ASSERT_NO_FATAL_FAILURE(startPayrotaFromTheShell());
  ASSERT_TRUE(logInToMainMenu(*shell)) << shell->screen();
  const std::vector<std::string> menu = shell->rows();

  ASSERT_TRUE(suspend()) << shell->screen();
  EXPECT_TRUE(shell->cursorShown());

  continueInTheForeground();
  EXPECT_TRUE(shell->waitUntil([&] { return shell->rows() == menu; })) << shell->screen();
  EXPECT_TRUE(shell->alternateScreenOn());
  // The same wait goes on: the menu takes its keys.
  shell->sendKeys({"2"});
  EXPECT_TRUE(shell->waitForText("1) Daily Hours Maintenance")) << shell->screen();
  shell->sendKeys({"Escape"});
  ASSERT_TRUE(shell->waitForText("ESC) Save Records and Exit")) << shell->screen();
  shell->sendKeys({"Escape"});
  ASSERT_TRUE(shell->waitForText(kPrompt)) << shell->screen();
  shell->sendText("exit");
  shell->sendKeys({"Enter"});
  EXPECT_EQ(shell->waitForExit(), 0) << "payrota's status, as fg gave it to the shell";
}

TEST_F(SuspendE2eTest, CtrlZAtThePasswordPromptStopsAndTheLoginGoesOnAfterFg) {
  ASSERT_NO_FATAL_FAILURE(startPayrotaFromTheShell());
  ASSERT_TRUE(shell->waitForText("Enter Password.")) << shell->screen();
  ASSERT_TRUE(suspend()) << shell->screen();
  continueInTheForeground();
  ASSERT_TRUE(shell->waitUntil([&] { return !shell->cursorShown(); })) << "hidden again";
  shell->sendKeys({"Enter"});
  EXPECT_TRUE(shell->waitForText("press any key to continue...")) << shell->screen();
}

}  // namespace
