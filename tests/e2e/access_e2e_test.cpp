// Access control in a real terminal: the password utility's first run, the
// main program refusing and admitting at the login, the refusals listed at
// the next start, and the endings with the not-installed message.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "tests/e2e/tmux_driver.h"

namespace {

constexpr const char* kNotInstalled = "This copy has not been properly installed...";

std::string readBytes(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool exists(const std::string& name) {
  struct stat info;
  return ::stat(name.c_str(), &info) == 0;
}

int modeOf(const std::string& name) {
  struct stat info;
  return ::stat(name.c_str(), &info) == 0 ? static_cast<int>(info.st_mode & 0777) : -1;
}

// Counts the rows of the screen that hold text.
int rowsShowing(TmuxTerminal& terminal, const std::string& text) {
  int count = 0;
  for (const std::string& row : terminal.rows())
    if (row.find(text) != std::string::npos) ++count;
  return count;
}

class AccessE2eTest : public ::testing::Test {
 protected:
  std::unique_ptr<TmuxTerminal> start(const char* binary) {
    TerminalOptions options;
    options.workingDirectory = data.path();
    options.environment = {{"PAYROTA_SCRAMBLE", "101"}};
    return std::make_unique<TmuxTerminal>(shellQuoted(binary), options);
  }

  static void expectRestored(TmuxTerminal& terminal) {
    const TerminalAfterExit after = terminal.terminalAfterExit();
    EXPECT_TRUE(after.echo && after.canonical) << after.stty;
    EXPECT_TRUE(after.cursorShown);
    EXPECT_FALSE(after.alternateScreen);
  }

  // Runs the password utility in the empty directory, setting both.
  void setPasswords(const std::string& first, const std::string& second) {
    auto kz = start(KZ_BINARY);
    ASSERT_TRUE(kz->waitForText("Enter Old 1st Password.")) << kz->screen();
    kz->sendKeys({"Enter"});
    ASSERT_TRUE(kz->waitForText("Enter New 1st Password.")) << kz->screen();
    kz->sendText(first);
    kz->sendKeys({"Enter"});
    ASSERT_TRUE(kz->waitForText("Enter Old 2nd Password.")) << kz->screen();
    kz->sendKeys({"Enter"});
    ASSERT_TRUE(kz->waitForText("Enter New 2nd Password.")) << kz->screen();
    kz->sendText(second);
    kz->sendKeys({"Enter"});
    ASSERT_EQ(kz->waitForExit(), 0) << kz->screen();
    expectRestored(*kz);
  }

  TemporaryDirectory data;
};

TEST_F(AccessE2eTest, PasswordsSetByTheUtilityGuardTheLogin) {
  ASSERT_NO_FATAL_FAILURE(setPasswords("Opal7", "Vault9"));
  // The scramble offset 101, the terminator and a zero byte; owner-only.
  std::string expected;
  for (unsigned char c : std::string("Opal7")) expected += static_cast<char>((c + 101) % 256);
  expected += static_cast<char>(101);
  expected += '\0';
  EXPECT_EQ(readBytes(data.file("!")), expected);
  EXPECT_EQ(modeOf(data.file("!")), 0600);
  EXPECT_EQ(modeOf(data.file("!!!")), 0600);

  {
    auto refused = start(PAYROTA_BINARY);
    ASSERT_TRUE(refused->waitForText("Enter Password.")) << refused->screen();
    refused->sendText("Opal");
    refused->sendKeys({"Enter"});
    EXPECT_EQ(refused->waitForExit(), 2) << refused->screen();
    expectRestored(*refused);
    EXPECT_EQ(refused->screen().find("Opal"), std::string::npos) << "the password is hidden";
  }
  EXPECT_EQ(modeOf(data.file("!!")), 0600);

  auto admitted = start(PAYROTA_BINARY);
  ASSERT_TRUE(admitted->waitForText("Enter Password.")) << admitted->screen();
  admitted->sendText("Opal7");
  admitted->sendKeys({"Enter"});
  ASSERT_TRUE(admitted->waitForText("press any key to continue...")) << admitted->screen();
  EXPECT_EQ(admitted->textAt(6, 4, 30), "The following is a list of una") << admitted->screen();
  // The refusal, at column 10 of the content window.
  EXPECT_EQ(admitted->textAt(8, 11, 25), "Security Infraction 2 at ") << admitted->screen();
  EXPECT_FALSE(exists(data.file("!!")));
  admitted->sendKeys({"Space"});
  ASSERT_TRUE(admitted->waitForText("Main Menu")) << admitted->screen();
  admitted->sendKeys({"Escape"});
  EXPECT_EQ(admitted->waitForExit(), 0) << admitted->screen();
  expectRestored(*admitted);
}

TEST_F(AccessE2eTest, LoginWithoutPasswordFileEndsWithTheMessageOnce) {
  auto terminal = start(PAYROTA_BINARY);
  EXPECT_EQ(terminal->waitForExit(), 1) << terminal->screen();
  expectRestored(*terminal);
  EXPECT_EQ(rowsShowing(*terminal, kNotInstalled), 1) << terminal->screen();
  const std::string log = readBytes(data.file("!!"));
  EXPECT_EQ(log.rfind("Security Infraction 1 at ", 0), 0u) << log;
  EXPECT_EQ(modeOf(data.file("!!")), 0600);
}

TEST_F(AccessE2eTest, UnlockWithoutSecondPasswordFileLeavesTheMessageReadable) {
  ASSERT_NO_FATAL_FAILURE(setPasswords("", "Vault9"));
  ASSERT_EQ(::unlink(data.file("!!!").c_str()), 0);
  auto terminal = start(PAYROTA_BINARY);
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
  const std::string log = readBytes(data.file("!!"));
  EXPECT_EQ(log.rfind("Security Infraction 6 at ", 0), 0u) << log;
}

}  // namespace
