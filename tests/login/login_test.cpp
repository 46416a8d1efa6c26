/*
 * Checks the password prompt at the start and the unlocking of the records, both run against a
 * scripted console. A test writes the password files it needs and queues the keys, then makes the
 * call and compares the screen, the log file "!!" and the way the call ended. An end of the
 * program arrives as a ProgramEnded exception, which expectEnd catches and hands back. The clock,
 * the console and the employee list are shared by the whole process, so the fixture sets the clock
 * before each test and releases it afterwards.
 */
#include "login/login.h"

#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "access/infraction_log.h"
#include "access/password_file.h"
#include "base/clock.h"
#include "console/screen.h"
#include "screens/windows.h"
#include "store/lists.h"
#include "store/record_files.h"
#include "store/record_lock.h"
#include "store/text_field.h"
#include "tests/access/scramble_env.h"
#include "tests/support/fixtures.h"
#include "tests/support/local_time.h"
#include "tests/support/password_bytes.h"
#include "tests/support/records.h"

namespace {

constexpr const char* kNotInstalled = "This copy has not been properly installed...\n";

class LoginTest : public ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    // Starting with a hidden cursor gives the later checks their meaning: a visible one shows that
    // ending the program brought it back.
    hideCursor();
    // Single-digit parts make the log's zero padding visible: this moment must print as 09:05:07
    // on 02/03/92.
    fixClockForTesting(localTime(1992, 2, 3, 9, 5, 7));
  }
  void TearDown() override {
    // Without this the fixed time would carry over into later tests of the same process.
    useSystemClock();
    ConsoleTest::TearDown();
  }
  // The tests expect code 1 for a missing first password file, 2 for a wrong first password, 4 for
  // a wrong second one and 6 for a missing second file.
  static std::string logLine(int code) {
    return "Security Infraction " + std::to_string(code) + " at 09:05:07 on 02/03/92.\n";
  }
  // Runs f, which must end the program; gives what it ended with.
  template <typename F>
  static ProgramEnded expectEnd(F f) {
    try {
      f();
    } catch (const ProgramEnded& ended) {
      return ended;
    }
    // ADD_FAILURE lets the function go on to return a value, which a fatal assertion could not do
    // here. No test expects status -1, so the caller's own check fails as well.
    ADD_FAILURE() << "the program did not end";
    return ProgramEnded{-1, "", ""};
  }

  ScrambleSetting scramble{nullptr};
};

TEST_F(LoginTest, MissingFirstPasswordFileEndsWithStatusOne) {
  testing::internal::CaptureStderr();
  const ProgramEnded ended = expectEnd([] { login(); });
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "payrota: no password file \"!\" in " + std::filesystem::current_path().string() +
                ": run kz there first, or start payrota in the store's directory\n");
  EXPECT_EQ(ended.status, 1);
  EXPECT_EQ(console.output(), kNotInstalled);
  EXPECT_EQ(ended.lastMessage, kNotInstalled);
  EXPECT_EQ(readFileBytes("!!"), logLine(1));
  EXPECT_EQ(fileMode("!!"), 0600);
  EXPECT_TRUE(cursorVisible());
  EXPECT_EQ(console.keyWaits(), 0);
}

TEST_F(LoginTest, RightPasswordReturns) {
  struct Case {
    std::string password;
    std::string keys;
  };
  // Ten characters still get in; a stored password of eleven admits nobody, as a later test shows.
  const Case cases[] = {
      {"Opal7", "Opal7\r"},
      {"", "\r"},  // an empty first password admits Enter alone
      {"0123456789", "0123456789\r"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.password);
    ASSERT_TRUE(writePasswordFile(kFirstPasswordFile, c.password.c_str()));
    // The console lives through the whole loop, so old output has to go before each case.
    console.clearOutput();
    console.addText(c.keys);
    login();
    EXPECT_EQ(console.output(), "Enter Password.\n");
    EXPECT_EQ(console.keysLeft(), 0u);
  }
  EXPECT_FALSE(fileExists("!!"));
  EXPECT_FALSE(cursorVisible());
}

TEST_F(LoginTest, WrongPasswordEndsWithStatusTwo) {
  ASSERT_TRUE(writePasswordFile(kFirstPasswordFile, "Opal7"));
  const std::string wrong[] = {
      "opal7\r",
      "\r",
      "Opal7\b7\r",  // Backspace is stored as a character
      "Opal\r",
      "Opal7Opal7Opal7Opal7xyz\r",  // over-long: the prefix does not get in
  };
  // The log grows by one line for each refused attempt, so after the third the file must hold
  // three.
  std::string expectedLog;
  for (const std::string& keys : wrong) {
    SCOPED_TRACE(keys);
    console.clearOutput();
    // Each ending shows the cursor again, so it is hidden anew for every attempt.
    hideCursor();
    console.addText(keys);
    const ProgramEnded ended = expectEnd([] { login(); });
    EXPECT_EQ(ended.status, 2);
    EXPECT_EQ(console.output(), "Enter Password.\n");
    // Even the 23 characters of the over-long attempt are read up to and including Enter; none are
    // left for the next prompt.
    EXPECT_EQ(console.keysLeft(), 0u);
    EXPECT_TRUE(cursorVisible());
    expectedLog += logLine(2);
    EXPECT_EQ(readFileBytes("!!"), expectedLog);
  }
}

TEST_F(LoginTest, AWrongPasswordIsLoggedInPlaceOfALinkNeverThroughIt) {
  ASSERT_TRUE(writePasswordFile(kFirstPasswordFile, "Opal7"));
  writeFileBytes("target", "kept\n");
  std::filesystem::create_symlink("target", "!!");
  console.addText("opal7\r");
  EXPECT_EQ(expectEnd([] { login(); }).status, 2);
  EXPECT_EQ(readFileBytes("target"), "kept\n");
  // The link itself is replaced by a regular file that holds just the new line.
  EXPECT_FALSE(std::filesystem::is_symlink("!!"));
  EXPECT_EQ(readFileBytes("!!"), logLine(2));
}

TEST_F(LoginTest, OverLongStoredPasswordAdmitsNobody) {
  // The eleven-character password is put in place as raw bytes. Typing its first ten characters
  // fails just as typing all eleven does.
  writeFileBytes("!", passwordFileBytes("abcdefghijk", 77));
  for (const char* keys : {"abcdefghij\r", "abcdefghijk\r"}) {
    console.addText(keys);
    EXPECT_EQ(expectEnd([] { login(); }).status, 2);
  }
}

TEST_F(LoginTest, UnlockWithTheRightPasswordClearsTheLock) {
  ASSERT_TRUE(writePasswordFile(kSecondPasswordFile, "Vault"));
  // The lock has to be on at the start, or the 0 below would prove nothing.
  ASSERT_EQ(recordsLocked, 1);
  console.addText("Vault\r");
  unlockRecords();
  EXPECT_EQ(recordsLocked, 0);
  EXPECT_EQ(console.output(), "");
  EXPECT_FALSE(fileExists("!!"));
}

TEST_F(LoginTest, UnlockWithAWrongPasswordStaysLocked) {
  ASSERT_TRUE(writePasswordFile(kSecondPasswordFile, "Vault"));
  // The first password is no key to the records.
  ASSERT_TRUE(writePasswordFile(kFirstPasswordFile, "Opal7"));
  console.addText("Opal7\r");
  // Unlike login(), a wrong password here returns to the caller, so a second attempt can follow at
  // once.
  unlockRecords();
  console.addText("Vaul\r");
  unlockRecords();
  EXPECT_EQ(recordsLocked, 1);
  EXPECT_EQ(console.output(), "");
  EXPECT_EQ(readFileBytes("!!"), logLine(4) + logLine(4));
  EXPECT_EQ(fileMode("!!"), 0600);
}

TEST_F(LoginTest, UnlockWithoutSecondPasswordFileSavesAndEnds) {
  appendRecord("Bakery", "Lee");
  ASSERT_EQ(employeeCount, 1);
  setTextWindow(kContentWindow);
  setTextPosition(22, 32);
  const ProgramEnded ended = expectEnd([] { unlockRecords(); });
  EXPECT_EQ(ended.status, 1);
  EXPECT_EQ(ended.lastMessage, kNotInstalled);
  // Position 22, 32 in the content window is 23, 33 on the screen; 44 is the message's length
  // without its newline.
  EXPECT_EQ(textAt(23, 33, 44), "This copy has not been properly installed...");
  EXPECT_EQ(recordsLocked, 1);
  EXPECT_EQ(readFileBytes("!!"), logLine(6));
  const std::string saved = readFileBytes(kEmployeeFile);
  ASSERT_EQ(saved.size(), kEmployeeRecordSize);
  // The name begins at byte 28 of the record. The explicit length of 4 keeps the closing zero in
  // the expected string.
  EXPECT_EQ(saved.substr(28, 4), std::string("Lee\0", 4));
  EXPECT_TRUE(cursorVisible());
  EXPECT_EQ(console.keyWaits(), 0);
}

TEST_F(LoginTest, UnlockWithoutSecondPasswordFileReportsAFailedSave) {
  writeFileBytes(kEmployeeFile, "old");
  appendEmployee(new EmployeeRecord());
  setTextWindow(kContentWindow);
  console.addKeys({'k'});
  struct rlimit saved, limited;
  getrlimit(RLIMIT_FSIZE, &saved);
  limited = saved;
  limited.rlim_cur = 100;  // no record fits
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  const ProgramEnded ended = expectEnd([] { unlockRecords(); });
  // The limit holds for the whole process, so it is put back before any check can fail and return
  // early.
  setrlimit(RLIMIT_FSIZE, &saved);
  EXPECT_EQ(ended.status, 1);
  ASSERT_EQ(console.keyWaits(), 1);
  // Index 22 is the screen's 23rd row; the 44 characters of the message follow 15 blanks.
  EXPECT_EQ(console.screensAtWaits()[0][22].substr(0, 15 + 44),
            std::string(15, ' ') + "Unable to save the records. Press any key...");
  // A save that fails must leave the earlier file as it was.
  EXPECT_EQ(readFileBytes(kEmployeeFile), "old");
}

TEST_F(LoginTest, AFifoInPlaceOfThePasswordFileIsNoPasswordFile) {
  // Opening a FIFO to read normally waits for a writer, so a login that did not look at the file's
  // type first would hang here.
  ASSERT_EQ(mkfifo("!", 0600), 0);
  const ProgramEnded ended = expectEnd([] { login(); });
  EXPECT_EQ(ended.status, 1);
}

}  // namespace
