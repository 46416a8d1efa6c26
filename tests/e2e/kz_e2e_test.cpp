// The password utility in a real terminal as a teletype, and the main
// program logging in with the password it set.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "tests/e2e/tmux_driver.h"

namespace {

std::string readBytes(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A password file's bytes for the scramble offset 77.
std::string scrambled(const std::string& password) {
  std::string bytes;
  for (unsigned char c : password) bytes += static_cast<char>((c + 77) % 256);
  bytes += static_cast<char>(77);
  bytes += '\0';
  return bytes;
}

TEST(KzE2eTest, SetsBothPasswordsAndTheMainProgramAcceptsTheFirst) {
  TemporaryDirectory data;
  TerminalOptions options;
  options.workingDirectory = data.path();
  options.environment = {{"PAYROTA_SCRAMBLE", "77"}};
  {
    TmuxTerminal kz(shellQuoted(KZ_BINARY), options);
    ASSERT_TRUE(kz.waitForText("Enter Old 1st Password.")) << kz.screen();
    EXPECT_EQ(kz.rowText(1), "Payrota Password Utility");
    kz.sendKeys({"Enter"});  // no password yet: the empty one is the old one
    ASSERT_TRUE(kz.waitForText("Enter New 1st Password.")) << kz.screen();
    kz.sendText("café");  // an echoed line, in UTF-8 from the terminal
    kz.sendKeys({"Enter"});
    ASSERT_TRUE(kz.waitForText("Enter Old 2nd Password.")) << kz.screen();
    EXPECT_TRUE(kz.waitForText("café")) << "the new password is echoed";
    kz.sendKeys({"Enter"});
    ASSERT_TRUE(kz.waitForText("Enter New 2nd Password.")) << kz.screen();
    kz.sendText("s3cret");
    kz.sendKeys({"Enter"});
    EXPECT_EQ(kz.waitForExit(), 0) << kz.screen();
    const TerminalAfterExit after = kz.terminalAfterExit();
    EXPECT_TRUE(after.echo && after.canonical) << after.stty;
    EXPECT_TRUE(after.cursorShown);
  }
  // é is stored as its code-page-437 byte, as a key typed at the login is.
  EXPECT_EQ(readBytes(data.file("!")), scrambled("caf\x82"));
  EXPECT_EQ(readBytes(data.file("!!!")), scrambled("s3cret"));

  TmuxTerminal payrota(shellQuoted(PAYROTA_BINARY), options);
  ASSERT_TRUE(payrota.waitForText("Enter Password.")) << payrota.screen();
  payrota.sendText("café");
  payrota.sendKeys({"Enter"});
  ASSERT_TRUE(payrota.waitForText("press any key to continue...")) << payrota.screen();
  payrota.sendKeys({"Space"});
  ASSERT_TRUE(payrota.waitForText("Main Menu")) << payrota.screen();
  payrota.sendKeys({"Escape"});
  EXPECT_EQ(payrota.waitForExit(), 0) << payrota.screen();
  // Back on the teletype's screen: the hidden password was never echoed.
  ASSERT_TRUE(payrota.waitForText("Enter Password.")) << payrota.screen();
  EXPECT_EQ(payrota.screen().find("caf"), std::string::npos) << payrota.screen();
}

}  // namespace
