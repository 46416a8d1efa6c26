// Access control in a real terminal: the password utility's first run, the
// main program refusing and admitting at the login, the refusals listed at
// the next start, and the endings with the not-installed message.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "tests/e2e/program_start.h"
#include "tests/e2e/tmux_driver.h"
#include "tests/support/files.h"
#include "tests/support/password_bytes.h"
#include "tests/support/scratch_directory.h"

namespace {

constexpr const char* kNotInstalled = "This copy has not been properly installed...";
const Environment kScramble101 = {{"PAYROTA_SCRAMBLE", "101"}};

// Counts the rows of the screen that hold text.
int rowsShowing(TmuxTerminal& terminal, const std::string& text) {
  int count = 0;
  for (const std::string& row : terminal.rows())
    if (row.find(text) != std::string::npos) ++count;
  return count;
}

// The text of the rows from firstRow on up to the first empty one, as one
// line wrapped at the terminal's 80 columns.
std::string wrappedRows(TmuxTerminal& terminal, int firstRow) {
  std::string text;
  for (int row = firstRow; !terminal.rowText(row).empty(); ++row)
    text += terminal.textAt(row, 1, 80);
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

class AccessE2eTest : public ::testing::Test {
 protected:
  // The programs in the scratch directory with the scramble offset 101.
  std::unique_ptr<TmuxTerminal> startKzHere() { return startKz(data.path(), kScramble101); }
  std::unique_ptr<TmuxTerminal> startPayrotaHere() {
    return startPayrotaOn(data.path(), kScramble101);
  }

  static void expectRestored(TmuxTerminal& terminal) {
    const TerminalAfterExit after = terminal.terminalAfterExit();
    EXPECT_TRUE(after.echo && after.canonical) << after.stty;
    EXPECT_TRUE(after.cursorShown);
    EXPECT_FALSE(after.alternateScreen);
  }

  // Runs the password utility in the empty directory, setting both.
  void setPasswords(const std::string& first, const std::string& second) {
    auto kz = startKzHere();
    ASSERT_TRUE(answerPasswordQuestions(*kz, {"", first, "", second}));
    expectRestored(*kz);
  }

  ScratchDirectory data;
};

TEST_F(AccessE2eTest, PasswordsSetByTheUtilityGuardTheLogin) {
  ASSERT_NO_FATAL_FAILURE(setPasswords("Opal7", "Vault9"));
  // The scramble offset 101, the terminator and a zero byte; owner-only.
  EXPECT_EQ(readFileBytes(data.file("!")), passwordFileBytes("Opal7", 101));
  EXPECT_EQ(fileMode(data.file("!")), 0600);
  EXPECT_EQ(fileMode(data.file("!!!")), 0600);

  {
    auto refused = startPayrotaHere();
    ASSERT_TRUE(refused->waitForText("Enter Password.")) << refused->screen();
    refused->sendText("Opal");
    refused->sendKeys({"Enter"});
    EXPECT_EQ(refused->waitForExit(), 2) << refused->screen();
    expectRestored(*refused);
    EXPECT_EQ(refused->screen().find("Opal"), std::string::npos) << "the password is hidden";
  }
  EXPECT_EQ(fileMode(data.file("!!")), 0600);

  auto admitted = startPayrotaHere();
  ASSERT_TRUE(admitted->waitForText("Enter Password.")) << admitted->screen();
  admitted->sendText("Opal7");
  admitted->sendKeys({"Enter"});
  ASSERT_TRUE(admitted->waitForText("press any key to continue...")) << admitted->screen();
  EXPECT_EQ(admitted->textAt(6, 4, 30), "The following is a list of una") << admitted->screen();
  // The refusal, at column 10 of the content window.
  EXPECT_EQ(admitted->textAt(8, 11, 25), "Security Infraction 2 at ") << admitted->screen();
  EXPECT_FALSE(fileExists(data.file("!!")));
  admitted->sendKeys({"Space"});
  ASSERT_TRUE(admitted->waitForText("Main Menu")) << admitted->screen();
  admitted->sendKeys({"Escape"});
  EXPECT_EQ(admitted->waitForExit(), 0) << admitted->screen();
  expectRestored(*admitted);
}

TEST_F(AccessE2eTest, LoginWithoutPasswordFileEndsWithTheMessageOnce) {
  auto terminal = startPayrotaHere();
  EXPECT_EQ(terminal->waitForExit(), 1) << terminal->screen();
  expectRestored(*terminal);
  EXPECT_EQ(rowsShowing(*terminal, kNotInstalled), 1) << terminal->screen();
  // Below it, the directory it was started in, and what to do.
  const std::string directory = std::filesystem::canonical(data.path()).string();
  EXPECT_EQ(wrappedRows(*terminal, 4),
            "payrota: no password file \"!\" in " + directory +
                ": run kz there first, or start payrota in the store's directory")
      << terminal->screen();
  const std::string log = readFileBytes(data.file("!!"));
  EXPECT_EQ(log.rfind("Security Infraction 1 at ", 0), 0u) << log;
  EXPECT_EQ(fileMode(data.file("!!")), 0600);
}

TEST_F(AccessE2eTest, UnlockWithoutSecondPasswordFileLeavesTheMessageReadable) {
  ASSERT_NO_FATAL_FAILURE(setPasswords("", "Vault9"));
  ASSERT_EQ(::unlink(data.file("!!!").c_str()), 0);
  auto terminal = startPayrotaHere();
  ASSERT_TRUE(terminal->waitForText("Enter Password.")) << terminal->screen();
  terminal->sendKeys({"Enter"});
  ASSERT_TRUE(terminal->waitForText("press any key to continue...")) << terminal->screen();
  terminal->sendKeys({"Space"});
  ASSERT_TRUE(terminal->waitForText("Main Menu")) << terminal->screen();
  terminal->sendKeys({"1"});
  ASSERT_TRUE(terminal->waitForText("Employee Statistics")) << terminal->screen();
  terminal->sendKeys({"1"});
  EXPECT_EQ(terminal->waitForExit(), 1) << terminal->screen();
  expectRestored(*terminal);
  // Back on the ordinary screen, the message is there to read.
  EXPECT_EQ(rowsShowing(*terminal, kNotInstalled), 1) << terminal->screen();
  const std::string log = readFileBytes(data.file("!!"));
  EXPECT_EQ(log.rfind("Security Infraction 6 at ", 0), 0u) << log;
}

}  // namespace
