// One run per store in a real terminal: a second main program started in
// the directory of a running one is refused and writes nothing.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/program_start.h"
#include "tests/e2e/tmux_driver.h"
#include "tests/support/files.h"
#include "tests/support/scratch_directory.h"
#include "text/banner.h"

namespace {

TEST(StoreLockE2eTest, ASecondRunInTheSameDirectoryIsRefused) {
  ScratchDirectory data;
  auto first = startPayrota(data.path());
  ASSERT_TRUE(first->waitForText("Enter Password.")) << first->screen();

  auto second = startPayrotaOn(data.path());
  EXPECT_EQ(second->waitForExit(), 1) << second->screen();
  EXPECT_EQ(second->rowText(1), kBannerLine) << second->screen();
  EXPECT_EQ(second->rowText(3), "Payrota is already running in this directory.")
      << second->screen();
  EXPECT_EQ(second->screen().find("Enter Password."), std::string::npos) << second->screen();
  EXPECT_FALSE(fileExists(data.file("!!"))) << "the refusal is not logged";
  const TerminalAfterExit after = second->terminalAfterExit();
  EXPECT_TRUE(after.echo && after.canonical && after.cursorShown) << after.stty;

  // The first run goes on undisturbed.
  ASSERT_TRUE(logInToMainMenu(*first)) << first->screen();
  first->sendKeys({"Escape"});
  EXPECT_EQ(first->waitForExit(), 0) << first->screen();
}

}  // namespace
