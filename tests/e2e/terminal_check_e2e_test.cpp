// A terminal that cannot show the screen, in a real terminal: the main
// program and the installer name the problem on one line and end with
// exit status 1 before they touch a file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/tmux_driver.h"
#include "tests/support/files.h"
#include "tests/support/scratch_directory.h"

namespace {

struct RefusalCase {
  std::string command;
  std::string term;  // empty: the driver's own
  std::string line;
};

TEST(TerminalCheckE2eTest, AProgramThatCannotShowItsScreenSaysWhyAndTouchesNoFile) {
  const std::string inATerminal = "in a terminal such as xterm or the Linux console";
  const RefusalCase cases[] = {
      {shellQuoted(PAYROTA_BINARY), "dumb",
       "payrota: TERM \"dumb\" cannot position the cursor; run payrota " + inATerminal},
      {shellQuoted(PAYROTA_BINARY) + " < /dev/null", "",
       "payrota: standard input is not a terminal; run payrota " + inATerminal},
      {shellQuoted(INSTALL_BINARY), "dumb",
       "install: TERM \"dumb\" cannot position the cursor; run install " + inATerminal},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.command);
    ScratchDirectory data;
    writeFileBytes(data.file("!"), "x");  // a store: nothing in it may change
    TerminalOptions options;
    options.workingDirectory = data.path();
    options.width = 160;  // the line unwrapped
    if (!c.term.empty()) options.environment = {{"TERM", c.term}};
    TmuxTerminal terminal(c.command, options);
    EXPECT_EQ(terminal.waitForExit(), 1) << terminal.screen();
    EXPECT_EQ(terminal.rowText(1), c.line) << terminal.screen();
    EXPECT_EQ(directoryEntries(data.path()), std::vector<std::string>{"!"}) << "no \"!!\" logged";
    const TerminalAfterExit after = terminal.terminalAfterExit();
    EXPECT_TRUE(after.echo && after.canonical && after.cursorShown) << after.stty;
  }
}

}  // namespace
