#include "kz/password_utility.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "access/password_file.h"
#include "base/clock.h"
#include "base/fault_seam.h"
#include "console/banner.h"
#include "tests/access/scramble_env.h"
#include "tests/support/fixtures.h"
#include "tests/support/local_time.h"
#include "tests/support/password_bytes.h"

namespace {

const std::string kHeading = std::string("Payrota Password Utility\n") + kBannerLine + "\n\n";
constexpr const char* kOld1 = "Enter Old 1st Password.\n";
constexpr const char* kNew1 = "Enter New 1st Password.\n";
constexpr const char* kOld2 = "Enter Old 2nd Password.\n";
constexpr const char* kNew2 = "Enter New 2nd Password.\n";

class PasswordUtilityTest : public ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    fixClockForTesting(localTime(1992, 2, 3, 9, 5, 7));
  }
  void TearDown() override {
    useSystemClock();
    ConsoleTest::TearDown();
  }
  // Runs the utility; gives the exit status it would end with.
  int run() {
    try {
      return runPasswordUtility();
    } catch (const ProgramEnded& ended) {
      return ended.status;
    }
  }
  static std::string code5() { return "Security Infraction 5 at 09:05:07 on 02/03/92.\n"; }
  // True when the password file holds exactly this password, by the reader
  // the main program logs in with.
  static bool holds(const char* file, const char* password) {
    const StoredPassword stored = readPasswordFile(file);
    return stored.found && matchesStoredPassword(stored, password);
  }

  ScrambleSetting scramble{nullptr};
};

TEST_F(PasswordUtilityTest, FirstRunSetsBothPasswords) {
  console.addKeys({13, 13});  // no old passwords yet
  console.addInputLine("Opal7");
  console.addInputLine("");
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(console.output(), kHeading + kOld1 + kNew1 + kOld2 + kNew2);
  EXPECT_EQ(readFileBytes("!"), passwordFileBytes("Opal7", 77));
  EXPECT_EQ(readFileBytes("!!!"), passwordFileBytes("", 77));
  EXPECT_EQ(fileMode("!"), 0600);
  EXPECT_EQ(fileMode("!!!"), 0600);
  EXPECT_FALSE(fileExists("!!"));
  EXPECT_EQ(console.keysLeft(), 0u);
}

TEST_F(PasswordUtilityTest, SecondRunNeedsTheOldPasswords) {
  ASSERT_TRUE(writePasswordFile("!", "Opal7"));
  ASSERT_TRUE(writePasswordFile("!!!", ""));
  console.addText("Opal7\r\r");
  console.addInputLine("Ruby");
  console.addInputLine("Vault9");
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(console.output(), kHeading + kOld1 + kNew1 + kOld2 + kNew2);
  EXPECT_TRUE(holds("!", "Ruby"));
  EXPECT_TRUE(holds("!!!", "Vault9"));
  EXPECT_EQ(fileMode("!"), 0600);
  EXPECT_EQ(fileMode("!!!"), 0600);
  EXPECT_FALSE(fileExists("!!"));
}

TEST_F(PasswordUtilityTest, WrongOldFirstPasswordEndsBeforeTheSecond) {
  ASSERT_TRUE(writePasswordFile("!", "Opal7"));
  ASSERT_TRUE(writePasswordFile("!!!", "Vault9"));
  for (const char* keys : {"\r", "opal7\r", "Opal7\b7\r", "Opal7Opal7Opal7Opal7\r"}) {
    SCOPED_TRACE(keys);
    console.clearOutput();
    console.addText(keys);
    console.addKeys({'V'});  // must stay unread
    console.addInputLine("Ruby");
    EXPECT_EQ(run(), 2);
    EXPECT_EQ(console.output(), kHeading + kOld1);
    EXPECT_EQ(console.keysLeft(), 1u);
    console.nextKey();
    std::string unread;
    EXPECT_TRUE(console.readInputLine(&unread));
  }
  EXPECT_TRUE(holds("!", "Opal7"));
  EXPECT_TRUE(holds("!!!", "Vault9"));
  EXPECT_EQ(readFileBytes("!!"), code5() + code5() + code5() + code5());
  EXPECT_EQ(fileMode("!!"), 0600);
}

TEST_F(PasswordUtilityTest, WrongOldSecondPasswordEndsWithStatusTwo) {
  ASSERT_TRUE(writePasswordFile("!", "Opal7"));
  ASSERT_TRUE(writePasswordFile("!!!", "Vault9"));
  console.addText("Opal7\rvault9\r");
  console.addInputLine("Ruby");
  console.addInputLine("Topaz");
  EXPECT_EQ(run(), 2);
  EXPECT_EQ(console.output(), kHeading + kOld1 + kNew1 + kOld2);
  EXPECT_TRUE(holds("!", "Ruby"));
  EXPECT_TRUE(holds("!!!", "Vault9"));
  EXPECT_EQ(readFileBytes("!!"), code5());
}

TEST_F(PasswordUtilityTest, ARefusalIsLoggedInPlaceOfALinkNeverThroughIt) {
  ASSERT_TRUE(writePasswordFile("!", "Opal7"));
  std::filesystem::create_symlink("missing", "!!");
  console.addText("opal7\r");
  EXPECT_EQ(run(), 2);
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status("missing")));
  EXPECT_FALSE(std::filesystem::is_symlink("!!"));
  EXPECT_EQ(readFileBytes("!!"), code5());
  EXPECT_EQ(fileMode("!!"), 0600);
}

TEST_F(PasswordUtilityTest, OldPasswordWithoutFileIsRefusedAndTheRunGoesOn) {
  console.addText("guess\r\r");
  console.addInputLine("Vault9");
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(console.output(), kHeading + kOld1 + kOld2 + kNew2);
  EXPECT_FALSE(fileExists("!"));
  EXPECT_TRUE(holds("!!!", "Vault9"));
  EXPECT_EQ(readFileBytes("!!"), code5());
}

TEST_F(PasswordUtilityTest, OverLongNewPasswordIsAskedAgain) {
  console.addKeys({13, 13});
  console.addInputLine("abcdefghijk");
  console.addInputLine(std::string(500, 'q'));
  console.addInputLine("abcdefghij");
  console.addInputLine("x");
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(console.output(), kHeading + kOld1 + kNew1 +
                                  "Passwords are limited to 10 characters.\n"
                                  "Passwords are limited to 10 characters.\n" +
                                  kOld2 + kNew2);
  EXPECT_TRUE(holds("!", "abcdefghij"));
  EXPECT_TRUE(holds("!!!", "x"));
}

TEST_F(PasswordUtilityTest, EndOfInputLeavesThePasswordUnset) {
  ASSERT_TRUE(writePasswordFile("!", "Opal7"));
  console.addText("Opal7\r");
  EXPECT_EQ(run(), 1);
  EXPECT_EQ(console.output(), kHeading + kOld1 + kNew1);
  EXPECT_TRUE(holds("!", "Opal7"));
  EXPECT_FALSE(fileExists("!!!"));
}

TEST_F(PasswordUtilityTest, FileThatCannotBeCreatedIsReported) {
  std::filesystem::create_directory("!");
  console.addKeys({13, 13});
  console.addInputLine("Opal7");
  console.addInputLine("Vault9");
  EXPECT_EQ(run(), 1);
  EXPECT_EQ(console.output(),
            kHeading + kOld1 + kNew1 + "Cannot redefine password.\n" + kOld2 + kNew2);
  EXPECT_TRUE(std::filesystem::is_directory("!"));
  EXPECT_TRUE(holds("!!!", "Vault9"));
}

// Status 1 whichever file failed, and however: a script sees that a
// password was not set. The old file stays as it was.
TEST_F(PasswordUtilityTest, AFileThatCannotBeWrittenEndsWithStatusOne) {
  const struct {
    const char* what;
    void (*fail)();
  } cases[] = {
      {"a FIFO in place of the second file", [] { ASSERT_EQ(::mkfifo("!!!", 0600), 0); }},
      {"a full disk", [] { failSystemCall(SystemCall::kWrite, ENOSPC, 2); }},
      {"a failing rename", [] { failSystemCall(SystemCall::kRename, EIO, 2); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove("!");
    std::filesystem::remove("!!!");
    console.clearOutput();
    clearSystemCallFaults();
    c.fail();
    console.addKeys({13, 13});
    console.addInputLine("Opal7");
    console.addInputLine("Vault9");
    EXPECT_EQ(run(), 1);
    clearSystemCallFaults();
    EXPECT_EQ(console.output(),
              kHeading + kOld1 + kNew1 + kOld2 + kNew2 + "Cannot redefine password.\n");
    EXPECT_TRUE(holds("!", "Opal7"));
    EXPECT_FALSE(holds("!!!", "Vault9"));
    EXPECT_EQ(fileMode("!"), 0600);
  }
}

TEST_F(PasswordUtilityTest, PasswordWithAScrambledZeroIsAccepted) {
  ScrambleSetting setting("200");
  // '8' + 200 wraps to 0 inside the file.
  ASSERT_TRUE(writePasswordFile("!", "a8b"));
  ASSERT_EQ(readFileBytes("!"), std::string("\x29\x00\x2a\xc8\x00", 5));
  console.addText("a8b\r\r");
  console.addInputLine("new8");
  console.addInputLine("");
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(console.output(), kHeading + kOld1 + kNew1 + kOld2 + kNew2);
  EXPECT_TRUE(holds("!", "new8"));
  EXPECT_FALSE(fileExists("!!"));
}

}  // namespace
