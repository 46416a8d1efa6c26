// The password utility in a real terminal as a teletype, and the main
// program logging in with the password it set.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/tmux_driver.h"
#include "tests/support/files.h"
#include "tests/support/password_bytes.h"
#include "tests/support/scratch_directory.h"

namespace {

TEST(KzE2eTest, SetsBothPasswordsAndTheMainProgramAcceptsTheFirst) {
  ScratchDirectory data;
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
  EXPECT_EQ(readFileBytes(data.file("!")), passwordFileBytes("caf\x82", 77));
  EXPECT_EQ(readFileBytes(data.file("!!!")), passwordFileBytes("s3cret", 77));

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
