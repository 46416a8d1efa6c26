/*
 * Checks the password files end to end: writePasswordFile scrambles and stores a text,
 * readPasswordFile brings it back as a StoredPassword, and matchesStoredPassword compares a typed
 * text with it. The offset comes from PAYROTA_SCRAMBLE, so writing and reading have to happen
 * under the same setting. Failures are provoked with real obstacles, such as directories, FIFOs
 * and a file-size limit, and the tests then check that the old file is whole and no extra file
 * remains.
 */
#include "access/password_file.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "console/screen.h"
#include "tests/access/scramble_env.h"
#include "tests/support/fixtures.h"
#include "tests/support/password_bytes.h"

namespace {

class PasswordFileTest : public ConsoleTest {
 protected:
  // Unsets PAYROTA_SCRAMBLE for the length of each test, so a value in the developer's shell
  // cannot change the expected bytes. A test may nest another ScrambleSetting inside this one.
  ScrambleSetting scramble{nullptr};
};

// The offset is added to every character and to the terminating zero, modulo 256, and a plain zero
// byte follows. With the built-in 77, 'a' (97) is stored as 174 (0xae) and the terminator as 77
// (0x4d).
struct WrittenCase {
  const char* setting;  // PAYROTA_SCRAMBLE, null for the built-in offset
  std::string password;
  std::string bytes;
};

TEST_F(PasswordFileTest, WritesScrambledBytesAndReadsThemBack) {
  const WrittenCase cases[] = {
      {nullptr, "", std::string("\x4d\x00", 2)},
      {nullptr, "abc", std::string("\xae\xaf\xb0\x4d\x00", 5)},
      {nullptr, "0123456789", passwordFileBytes("0123456789", 77)},
      // 'z' (122) + 200 wraps to 66.
      {"200", "z~", std::string("\x42\x46\xc8\x00", 4)},
      // '8' (56) + 200 is 256: a scrambled byte of 0 inside the password.
      {"200", "a8b", std::string("\x29\x00\x2a\xc8\x00", 5)},
  };
  for (const WrittenCase& c : cases) {
    SCOPED_TRACE(c.password);
    // Has to live through both the write and the read, which need the same offset; at the end of
    // the round it puts the unset state back.
    ScrambleSetting setting(c.setting);
    ASSERT_TRUE(writePasswordFile("!", c.password.c_str()));
    EXPECT_EQ(readFileBytes("!"), c.bytes);
    EXPECT_EQ(fileMode("!"), 0600);
    const StoredPassword stored = readPasswordFile("!");
    ASSERT_TRUE(stored.found);
    EXPECT_EQ(std::string(stored.text), c.password);
    EXPECT_TRUE(matchesStoredPassword(stored, c.password.c_str()));
  }
  EXPECT_EQ(console.output(), "");
}

TEST_F(PasswordFileTest, ComparisonIsExactAndCaseSensitive) {
  ASSERT_TRUE(writePasswordFile("!!!", "Secret"));
  const StoredPassword stored = readPasswordFile("!!!");
  ASSERT_TRUE(stored.found);
  // A different case, one character less, one character more and nothing at all: a comparison by
  // prefix or without regard to case would accept one of these.
  for (const char* wrong : {"secret", "Secre", "Secret1", "", "SECRET"}) {
    SCOPED_TRACE(wrong);
    EXPECT_FALSE(matchesStoredPassword(stored, wrong));
  }
  EXPECT_TRUE(matchesStoredPassword(stored, "Secret"));
}

TEST_F(PasswordFileTest, MissingOrUnreadableFileIsNotFoundAndMatchesNothing) {
  ASSERT_TRUE(writePasswordFile("!", ""));
  // An empty stored password does match an empty text. This shows that the refusals of "" below
  // come from found being false, not from the text being empty.
  ASSERT_TRUE(matchesStoredPassword(readPasswordFile("!"), ""));
  std::filesystem::create_directory("dir");
  // A FIFO is never waited on.
  ASSERT_EQ(mkfifo("!!!", 0600), 0);
  for (const char* name : {"missing", "dir", "!!!"}) {
    SCOPED_TRACE(name);
    const StoredPassword stored = readPasswordFile(name);
    EXPECT_FALSE(stored.found);
    EXPECT_FALSE(matchesStoredPassword(stored, ""));
  }
}

TEST_F(PasswordFileTest, APasswordFileIsOwnerOnlyAfterEveryWrite) {
  // With a umask of 0 nothing but the writer itself can keep group and others out. The old umask
  // is put back before the first ASSERT, which could leave the test early.
  const mode_t previous = umask(0);
  writeFileBytes("!", "old");
  // The replaced file starts out readable by everyone, so taking over its mode would be caught.
  chmod("!", 0644);
  const bool replaced = writePasswordFile("!", "abc");
  const bool created = writePasswordFile("!!!", "def");
  umask(previous);
  ASSERT_TRUE(replaced && created);
  EXPECT_EQ(fileMode("!"), 0600);
  EXPECT_EQ(fileMode("!!!"), 0600);
}

TEST_F(PasswordFileTest, ReadingStopsAtTheTerminatorOrTheEndOfTheFile) {
  // Bytes after the terminator are not part of the password.
  writeFileBytes("!", passwordFileBytes("key", 77) + "junk");
  StoredPassword stored = readPasswordFile("!");
  ASSERT_TRUE(stored.found);
  EXPECT_STREQ(stored.text, "key");
  // A file cut before its terminator gives the bytes read so far.
  writeFileBytes("!", passwordFileBytes("key", 77).substr(0, 2));
  stored = readPasswordFile("!");
  ASSERT_TRUE(stored.found);
  EXPECT_STREQ(stored.text, "ke");
  EXPECT_TRUE(matchesStoredPassword(stored, "ke"));
  // An empty file counts as found and holds the empty password, unlike a missing one.
  writeFileBytes("!", "");
  stored = readPasswordFile("!");
  ASSERT_TRUE(stored.found);
  EXPECT_TRUE(matchesStoredPassword(stored, ""));
}

TEST_F(PasswordFileTest, OverLongStoredPasswordMatchesNothing) {
  const std::string eleven = "abcdefghijk";
  // Eleven characters are one more than a password may have. The 5000 bytes of value 1 never end
  // the password, because the terminator under offset 77 is the byte 77.
  for (const std::string& bytes :
       {passwordFileBytes(eleven, 77), passwordFileBytes(std::string(300, 'x'), 77),
        std::string(5000, '\x01')}) {
    writeFileBytes("!", bytes);
    const StoredPassword stored = readPasswordFile("!");
    ASSERT_TRUE(stored.found);
    // Even when the text is cut, its last byte stays zero, so it can be read as a string.
    EXPECT_EQ(stored.text[kStoredPasswordSize - 1], 0);
    EXPECT_LE(std::string(stored.text).size(), 10u);
    // The cut text must not match itself: otherwise the first ten characters of a longer password
    // would be accepted in its place.
    EXPECT_FALSE(matchesStoredPassword(stored, stored.text));
    EXPECT_FALSE(matchesStoredPassword(stored, eleven.c_str()));
    EXPECT_FALSE(matchesStoredPassword(stored, eleven.substr(0, 10).c_str()));
  }
  // The next good file matches again.
  ASSERT_TRUE(writePasswordFile("!", "abcdefghij"));
  const StoredPassword stored = readPasswordFile("!");
  ASSERT_TRUE(stored.found);
  EXPECT_TRUE(matchesStoredPassword(stored, "abcdefghij"));
}

TEST_F(PasswordFileTest, WriterRefusesOverLongPassword) {
  ASSERT_TRUE(writePasswordFile("!", "old"));
  EXPECT_FALSE(writePasswordFile("!", "abcdefghijk"));
  EXPECT_EQ(console.output(), "Cannot redefine password.\n");
  // The refusal comes before the file is touched, so the old password still holds.
  EXPECT_EQ(readFileBytes("!"), passwordFileBytes("old", 77));
}

TEST_F(PasswordFileTest, FileThatCannotBeCreatedPrintsMessageAtCursor) {
  std::filesystem::create_directory("!");
  setTextPosition(5, 3);
  EXPECT_FALSE(writePasswordFile("!", "abc"));
  EXPECT_EQ(console.output(), "Cannot redefine password.\n");
  // The message is exactly 25 characters long and starts at the position set above.
  EXPECT_EQ(textAt(5, 3, 25), "Cannot redefine password.");
  EXPECT_TRUE(std::filesystem::is_directory("!"));
  EXPECT_TRUE(std::filesystem::is_empty("!"));
  // Only the directory is left: no temporary file.
  EXPECT_EQ(directoryEntries().size(), 1u);
}

TEST_F(PasswordFileTest, WriteCutShortLeavesTheOldFileWhole) {
  ASSERT_TRUE(writePasswordFile("!", "old"));
  // Files may grow to one byte only: the write of the new file fails midway.
  struct rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Only the soft limit is lowered; a process without privileges may raise it again as far as the
  // hard limit.
  struct rlimit tiny = saved;
  tiny.rlim_cur = 1;
  // Writing past the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets
  // write fail with EFBIG instead, so it must be ignored before the limit is set.
  auto previousHandler = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
  const bool written = writePasswordFile("!", "newpass");
  // The limit applies to the whole process, so it is lifted before any check reports or reads a
  // file.
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, previousHandler);
  EXPECT_FALSE(written);
  EXPECT_EQ(console.output(), "Cannot redefine password.\n");
  EXPECT_EQ(readFileBytes("!"), passwordFileBytes("old", 77));
  EXPECT_EQ(fileMode("!"), 0600);
  EXPECT_EQ(directoryEntries().size(), 1u);
}

TEST_F(PasswordFileTest, ScrambleSetting) {
  struct SettingCase {
    const char* value;
    bool valid;
    int offset;
  };
  // "077" is read as decimal 77, not as octal 63. The values just outside the range, one too large
  // for an integer type, signs, blanks and trailing letters are all refused. The offset of an
  // invalid case is not compared.
  const SettingCase cases[] = {
      {nullptr, true, kDefaultScrambleOffset},
      {"1", true, 1},
      {"255", true, 255},
      {"077", true, 77},
      {"0", false, 0},
      {"256", false, 0},
      {"99999999999999999999", false, 0},
      {"", false, 0},
      {"-5", false, 0},
      {"12a", false, 0},
      {" 12", false, 0},
      {"0x10", false, 0},
  };
  for (const SettingCase& c : cases) {
    SCOPED_TRACE(c.value ? c.value : "(unset)");
    ScrambleSetting setting(c.value);
    int offset = -1;
    std::string error;
    EXPECT_EQ(scrambleOffset(&offset, &error), c.valid);
    if (c.valid) {
      EXPECT_EQ(offset, c.offset);
    } else {
      EXPECT_NE(error.find("PAYROTA_SCRAMBLE"), std::string::npos);
      EXPECT_NE(error.find("1 to 255"), std::string::npos);
    }
  }
}

}  // namespace
