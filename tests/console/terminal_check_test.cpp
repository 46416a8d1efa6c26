/*
 * Runs the terminal check with standard streams and TERM set up for each case, and compares the
 * message and the escapes it gives. An object changes the process's own descriptors and
 * environment for the length of a scope and puts them back on leaving it. Results go into
 * variables declared outside that scope and are checked after it, when standard output is the real
 * one again and failures can be seen.
 */
#include "console/terminal_check.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "console/terminal_escapes.h"

namespace {

// While it lives, standard input and output are the far end of a new
// pseudo-terminal, or /dev/null, and TERM is as given (unset for nullopt).
class StandardStreams {
 public:
  // The old descriptors are duplicated before dup2 replaces them, as the destructor has no other
  // way back to them.
  StandardStreams(bool inputIsTerminal, bool outputIsTerminal, std::optional<std::string> term)
      : savedInput_(dup(STDIN_FILENO)), savedOutput_(dup(STDOUT_FILENO)) {
    const char* savedTerm = std::getenv("TERM");
    // Copied into a string, because setenv and unsetenv may invalidate what getenv points to.
    if (savedTerm) savedTerm_ = savedTerm;
    // O_NOCTTY keeps the new terminal from becoming the process's controlling terminal.
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    EXPECT_GE(master_, 0);
    EXPECT_EQ(grantpt(master_), 0);
    EXPECT_EQ(unlockpt(master_), 0);
    const int terminal = open(ptsname(master_), O_RDWR | O_NOCTTY);
    const int nothing = open("/dev/null", O_RDWR);
    EXPECT_GE(terminal, 0);
    dup2(inputIsTerminal ? terminal : nothing, STDIN_FILENO);
    dup2(outputIsTerminal ? terminal : nothing, STDOUT_FILENO);
    // The copies made by dup2 stay open, so these two descriptors are no longer needed.
    close(terminal);
    close(nothing);
    // Tests whether a value is held, not whether it is empty: an empty string sets TERM to
    // nothing, and only nullopt removes it.
    if (term)
      setenv("TERM", term->c_str(), 1);
    else
      unsetenv("TERM");
  }
  ~StandardStreams() {
    dup2(savedInput_, STDIN_FILENO);
    dup2(savedOutput_, STDOUT_FILENO);
    close(savedInput_);
    close(savedOutput_);
    close(master_);
    if (savedTerm_)
      setenv("TERM", savedTerm_->c_str(), 1);
    else
      unsetenv("TERM");
  }

 private:
  int savedInput_;
  int savedOutput_;
  // Kept open for the object's whole life, since closing the master hangs up the terminal side.
  int master_ = -1;
  // Holds nothing if TERM was not set before; the destructor then removes it.
  std::optional<std::string> savedTerm_;
};

TEST(TerminalCheck, NamesWhatKeepsTheTerminalFromShowingTheScreen) {
  const std::string inATerminal = "run payrota in a terminal such as xterm or the Linux console\n";
  struct Case {
    bool inputIsTerminal;
    bool outputIsTerminal;
    std::optional<std::string> term;
    std::string problem;
  } cases[] = {
      {true, true, "xterm", ""},
      {true, true, "linux", ""},
      {false, true, "xterm", "payrota: standard input is not a terminal; " + inATerminal},
      {true, false, "xterm", "payrota: standard output is not a terminal; " + inATerminal},
      {true, true, std::nullopt,
       "payrota: TERM is not set; set it to the terminal's type (such as xterm) or " + inATerminal},
      {true, true, "",
       "payrota: TERM is not set; set it to the terminal's type (such as xterm) or " + inATerminal},
      {true, true, "no-such-terminal",
       "payrota: TERM \"no-such-terminal\" is not known to terminfo; set TERM to the terminal's "
       "type or " +
           inATerminal},
      {true, true, "dumb", "payrota: TERM \"dumb\" cannot position the cursor; " + inATerminal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.inputIsTerminal << c.outputIsTerminal
                                    << " TERM=" << c.term.value_or("(unset)"));
    std::string problem;
    // Given back with no problem, as looked up on their own; left alone
    // with one.
    TerminalEscapes given{};
    given.showCursorLength = 99;
    TerminalEscapes own{};
    {
      StandardStreams streams(c.inputIsTerminal, c.outputIsTerminal, c.term);
      problem = terminalProblem("payrota", &given);
      // Looked up inside the scope, while TERM still names the case's terminal.
      own = lookUpTerminalEscapes();
    }
    EXPECT_EQ(problem, c.problem);
    if (!problem.empty()) {
      EXPECT_EQ(given.showCursorLength, 99u);
      continue;
    }
    EXPECT_TRUE(given.fullScreenPossible);
    ASSERT_GT(given.showCursorLength, 0u);
    // Built from pointer and length, so the comparison does not rely on a terminating zero.
    EXPECT_EQ(std::string(given.showCursor, given.showCursorLength),
              std::string(own.showCursor, own.showCursorLength));
    EXPECT_EQ(std::string(given.hideCursor, given.hideCursorLength),
              std::string(own.hideCursor, own.hideCursorLength));
    EXPECT_EQ(std::string(given.leaveFullScreen, given.leaveFullScreenLength),
              std::string(own.leaveFullScreen, own.leaveFullScreenLength));
  }
}

}  // namespace
