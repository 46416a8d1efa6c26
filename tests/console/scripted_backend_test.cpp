#include "console/scripted_backend.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "console/screen.h"
#include "tests/support/fixtures.h"

namespace {

using ScriptedBackendTest = ConsoleTest;

// Lean, as the fuzz targets and benchmarks run it: keys are handed out and
// waits counted and hooked as ever, but no screen and no output is kept
// until asked for again.
TEST_F(ScriptedBackendTest, ALeanBackendKeepsNoScreenOrOutputButHandsOutItsKeys) {
  console.keepScreens(false);
  console.keepOutput(false);
  int hooked = 0;
  console.onKeyWait = [&hooked] { ++hooked; };
  console.addText("ab");
  printText("not kept");
  EXPECT_EQ(console.nextKey(), 'a');
  EXPECT_EQ(console.nextKey(), 'b');
  EXPECT_THROW(console.nextKey(), ScriptExhausted);
  EXPECT_EQ(console.keyWaits(), 3);
  EXPECT_EQ(hooked, 3);
  EXPECT_TRUE(console.screensAtWaits().empty());
  EXPECT_TRUE(console.screenBytesAtWaits().empty());
  EXPECT_TRUE(console.cursorShownAtWaits().empty());
  EXPECT_EQ(console.output(), "");

  console.keepScreens(true);
  console.keepOutput(true);
  printText("kept");
  console.addText("c");
  EXPECT_EQ(console.nextKey(), 'c');
  EXPECT_EQ(console.output(), "kept");
  ASSERT_EQ(console.screensAtWaits().size(), 1u);
  EXPECT_EQ(console.screensAtWaits()[0][0].substr(0, 12), "not keptkept");
}

TEST_F(ScriptedBackendTest, ClearedKeysAndLinesAreNeverHandedOut) {
  console.addText("de");
  console.addSignal(SIGTERM);
  console.addInputLine("a line");
  console.clearKeys();
  EXPECT_EQ(console.keysLeft(), 0u);
  std::string line;
  EXPECT_FALSE(console.readInputLine(&line));
  EXPECT_THROW(console.nextKey(), ScriptExhausted);
  console.addText("f");
  EXPECT_EQ(console.nextKey(), 'f');
}

}  // namespace
