// The installer against a small fake package: drive choice, the pyr
// directory, the members cut at their offsets, and every failure path with
// its exact text.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "base/fault_seam.h"
#include "console/keys.h"
#include "console/screen.h"
#include "install/drives.h"
#include "install/installer.h"
#include "install/package_file.h"
#include "tests/support/fixtures.h"
#include "text/banner.h"

namespace {

// Three members of different sizes, with bytes a text copy would change.
const std::string kProgram("MZ\0\xff\r\nmain", 10);
const std::string kUtility("kz\n\0\x1a", 5);
const std::string kManual("Manual\r\n\f", 9);
const std::string kPackage = kProgram + kUtility + kManual;
const MemberSizes kSizes{kProgram.size(), kUtility.size(), kManual.size()};
const ReleaseMembers kMembers{kSizes, memberDigests(kPackage, kSizes)};

const std::string kIntroduction =
    "               Install for `Payrota'  Version 1.0\n"
    "                    " +
    std::string(kBannerLine) +
    "\n"
    "             Payrota will now be installed in your system.\n"
    "          The original files will be left intact. If the Payrota is not\n"
    "          installed to your satisfaction after the completion of this\n"
    "          routine, simply rerun INSTALL.EXE.\n\n"
    "             Please type the letter of the drive you want Payrota\n"
    "          installed on...\n";

std::string installingOn(char letter) {
  return std::string("             Installing on drive ") + letter +
         ":\n\n"
         "             Creating the PYR directory.\n";
}

const std::string kCreatingAll =
    "             Creating \"PAYROTA.EXE\"...\n"
    "             Creating \"KZ.EXE\"........\n"
    "             Creating \"PAYROTA.DOC\"...\n";

const std::string kSuccess =
    "\n             Payrota has been installed successfully.\n"
    "          The manual (\"PAYROTA.DOC\") may be printed with the command\n"
    "          \"COPY PAYROTA.DOC LPT1\" or by using the DOS PRINT command\n"
    "          \"PRINT PAYROTA.DOC\" from within the PYR directory.\n"
    "             The password encryption utility MUST be run first.\n"
    "          Simply type \"KZ\" from within the PYR directory. When\n"
    "          initially setting the passwords, press ENTER when prompted\n"
    "          for the `old' passwords.\n"
    "             Finally, type \"PAYROTA\" to run Payrota.\n\n";

const std::string kDamaged =
    "             The package file is damaged. The Payrota cannot be\n"
    "          installed.\n\n";
const std::string kIncomplete = "\n             Payrota could not be installed completely.\n\n";
const std::string kPressAnyKey = "             Press any key to continue...\n";

class InstallerTest : public ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    const char* home = std::getenv("HOME");
    savedHome = home ? home : "";
    for (const char* name : {"a", "b", "c", "home"}) std::filesystem::create_directory(name);
    setenv("PAYROTA_DRIVE_A", (scratch->path() + "/a").c_str(), 1);
    setenv("PAYROTA_DRIVE_B", (scratch->path() + "/b").c_str(), 1);
    setenv("PAYROTA_DRIVE_C", (scratch->path() + "/c").c_str(), 1);
    setenv("HOME", (scratch->path() + "/home").c_str(), 1);
    writeFileBytes("payrota.the", kPackage);
  }
  void TearDown() override {
    unsetenv("PAYROTA_DRIVE_A");
    unsetenv("PAYROTA_DRIVE_B");
    unsetenv("PAYROTA_DRIVE_C");
    setenv("HOME", savedHome.c_str(), 1);
    ConsoleTest::TearDown();
  }

  // A file in pyr of a drive's root, both in the scratch directory.
  static std::string inPyr(const std::string& root, const std::string& name) {
    return root + "/pyr/" + name;
  }
  // What the installer returned: true when every member was written.
  bool install(std::initializer_list<int> keys) {
    console.addKeys(keys);
    const bool installed = runInstaller(kMembers);
    EXPECT_EQ(console.keysLeft(), 0u);
    return installed;
  }
  static void expectInstalled(const std::string& root) {
    EXPECT_EQ(readFileBytes(inPyr(root, "PAYROTA.EXE")), kProgram);
    EXPECT_EQ(readFileBytes(inPyr(root, "KZ.EXE")), kUtility);
    EXPECT_EQ(readFileBytes(inPyr(root, "PAYROTA.DOC")), kManual);
    EXPECT_EQ(fileMode(inPyr(root, "PAYROTA.EXE")), 0755);
    EXPECT_EQ(fileMode(inPyr(root, "KZ.EXE")), 0755);
    EXPECT_EQ(fileMode(inPyr(root, "PAYROTA.DOC")), 0644);
  }
  static bool isEmptyDirectory(const std::string& path) {
    return std::filesystem::is_directory(path) && std::filesystem::is_empty(path);
  }

  std::string savedHome;
};

TEST_F(InstallerTest, InstallsOnDriveCWithTheWholeTextAndEndsOnAClearScreen) {
  EXPECT_TRUE(install({'c', ' '}));
  EXPECT_EQ(console.output(),
            kIntroduction + installingOn('c') + kCreatingAll + kSuccess + kPressAnyKey);
  expectInstalled("c");
  EXPECT_TRUE(isEmptyDirectory("a") && isEmptyDirectory("b"));
  EXPECT_TRUE(console.fullScreen());
  EXPECT_EQ(console.keyWaits(), 2);
  // The last lines were on screen while the installer waited, the screen
  // scrolled up with the cursor on the bottom row.
  const std::vector<std::string> shown = console.screensAtWaits().back();
  EXPECT_EQ(shown[21], "             Finally, type \"PAYROTA\" to run Payrota.");
  EXPECT_EQ(shown[23], "             Press any key to continue...");
  EXPECT_EQ(shown[24], "");
  for (int r = 1; r <= kScreenRows; ++r) EXPECT_EQ(row(r), "") << "row " << r;
  EXPECT_TRUE(cursorVisible());
}

TEST_F(InstallerTest, TheIntroductionStandsAtTheTopOfAClearedScreenWithTheCursorHidden) {
  setTextPosition(10, 10);
  printText("left over from before");
  console.addKeys({'x', 'c', ' '});
  EXPECT_TRUE(runInstaller(kMembers));
  const std::vector<std::string> atPrompt = console.screensAtWaits().front();
  EXPECT_EQ(atPrompt[0], "               Install for `Payrota'  Version 1.0");
  EXPECT_EQ(atPrompt[1], "                    " + std::string(kBannerLine));
  EXPECT_EQ(atPrompt[8], "          installed on...");
  for (int r = 9; r < kScreenRows; ++r) EXPECT_EQ(atPrompt[static_cast<std::size_t>(r)], "");
  EXPECT_EQ(console.cursorShownAtWaits(), std::vector<bool>({false, false, false}));
  EXPECT_TRUE(cursorVisible());
}

TEST_F(InstallerTest, EachDriveLetterInstallsOnItsDriveInEitherCase) {
  for (const char letter : {'a', 'b', 'c', 'A', 'B', 'C'}) {
    SCOPED_TRACE(letter);
    const char lower = static_cast<char>(letter | 0x20);
    console.clearOutput();
    EXPECT_TRUE(install({letter, ' '}));
    EXPECT_NE(console.output().find(installingOn(lower)), std::string::npos);
    expectInstalled(std::string(1, lower));
    std::filesystem::remove_all(std::string(1, lower) + "/pyr");
  }
}

TEST_F(InstallerTest, KeysOtherThanTheDriveLettersAreIgnored) {
  // d, digits, Esc, Enter, Backspace, an arrow key and F7 and F9, whose scan
  // codes are the codes of A and C.
  EXPECT_TRUE(
      install({'d', '1', '3', key::kEscape, key::kEnter, key::kBackspace, 'z', key::kExtended,
               key::kUp, key::kExtended, 65, key::kExtended, 67, 'B', ' '}));
  EXPECT_EQ(console.output().substr(0, kIntroduction.size() + installingOn('b').size()),
            kIntroduction + installingOn('b'));
  expectInstalled("b");
  EXPECT_TRUE(isEmptyDirectory("a") && isEmptyDirectory("c"));
}

TEST_F(InstallerTest, RunningAgainReplacesTheMembersAndKeepsEverythingElseInPyr) {
  std::filesystem::create_directory("c/pyr");
  // Older, longer members, one of them not executable.
  writeFileBytes(inPyr("c", "PAYROTA.EXE"), std::string(100, 'o'));
  chmod(inPyr("c", "PAYROTA.EXE").c_str(), 0600);
  writeFileBytes(inPyr("c", "PAYROTA.DOC"), std::string(50, 'o'));
  const char* kept[] = {"employee.dat", "depart.dat", "!", "!!!", "!!", "weekly.rpt"};
  for (const char* name : kept) writeFileBytes(inPyr("c", name), std::string("data of ") + name);

  EXPECT_TRUE(install({'c', ' '}));
  EXPECT_EQ(console.output(),
            kIntroduction + installingOn('c') + kCreatingAll + kSuccess + kPressAnyKey);
  expectInstalled("c");
  for (const char* name : kept)
    EXPECT_EQ(readFileBytes(inPyr("c", name)), std::string("data of ") + name);
}

TEST_F(InstallerTest, WithoutAPackageNothingIsWrittenButPyrIsMade) {
  const struct {
    const char* what;
    void (*make)();
  } cases[] = {
      {"no file", [] {}},
      {"a directory of that name", [] { std::filesystem::create_directory("payrota.the"); }},
      {"a FIFO of that name", [] { ASSERT_EQ(::mkfifo("payrota.the", 0600), 0); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all("payrota.the");
    std::filesystem::remove_all("c/pyr");
    c.make();
    console.clearOutput();
    EXPECT_FALSE(install({'c', ' '}));
    EXPECT_EQ(console.output(),
              kIntroduction + installingOn('c') +
                  "             The Payrota files are not present in the current\n"
                  "          directory. The Payrota cannot be installed.\n\n" +
                  kPressAnyKey);
    EXPECT_TRUE(isEmptyDirectory("c/pyr"));
  }
}

TEST_F(InstallerTest, APackageOfAnotherSizeIsDamagedAndWritesNothing) {
  const std::string& whole = kPackage;
  for (const std::string& package :
       {whole.substr(0, whole.size() - 1), whole + "x", std::string()}) {
    SCOPED_TRACE(package.size());
    writeFileBytes("payrota.the", package);
    console.clearOutput();
    EXPECT_FALSE(install({'c', ' '}));
    EXPECT_EQ(console.output(), kIntroduction + installingOn('c') + kDamaged + kPressAnyKey);
    EXPECT_TRUE(isEmptyDirectory("c/pyr"));
  }
}

// The right size with other bytes: the digests tell, before any member is
// written, even when the changed byte is in the last member.
TEST_F(InstallerTest, APackageWithAChangedByteInAnyMemberIsDamagedAndWritesNothing) {
  const struct {
    const char* member;
    std::size_t offset;
  } cases[] = {
      {"first byte of the program", 0},
      {"last byte of the program", kProgram.size() - 1},
      {"a byte of the utility", kProgram.size() + 2},
      {"last byte of the manual", kPackage.size() - 1},
  };
  std::filesystem::create_directory("c/pyr");
  writeFileBytes(inPyr("c", "KZ.EXE"), "the earlier KZ");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.member);
    std::string package = kPackage;
    package[c.offset] = static_cast<char>(package[c.offset] ^ 0x20);
    writeFileBytes("payrota.the", package);
    console.clearOutput();
    EXPECT_FALSE(install({'c', ' '}));
    EXPECT_EQ(console.output(), kIntroduction + installingOn('c') + kDamaged + kPressAnyKey);
    EXPECT_EQ(directoryEntries("c/pyr"), std::vector<std::string>{"KZ.EXE"});
    EXPECT_EQ(readFileBytes(inPyr("c", "KZ.EXE")), "the earlier KZ");
  }
  writeFileBytes("payrota.the", kPackage);
  EXPECT_TRUE(install({'c', ' '}));
  expectInstalled("c");
}

TEST_F(InstallerTest, AMemberThatCannotBeCreatedIsSkippedAndTheLaterOnesStayRight) {
  std::filesystem::create_directories("c/pyr/KZ.EXE");
  ASSERT_EQ(::mkfifo(inPyr("c", "PAYROTA.DOC").c_str(), 0600), 0);
  EXPECT_FALSE(install({'c', ' '}));
  EXPECT_EQ(console.output(), kIntroduction + installingOn('c') +
                                  "             Creating \"PAYROTA.EXE\"...\n"
                                  "             Cannot create \"KZ.EXE\".\n"
                                  "             Cannot create \"PAYROTA.DOC\".\n" +
                                  kIncomplete + kPressAnyKey);
  EXPECT_EQ(readFileBytes(inPyr("c", "PAYROTA.EXE")), kProgram);
  EXPECT_TRUE(std::filesystem::is_directory(inPyr("c", "KZ.EXE")));
  EXPECT_EQ(std::filesystem::status(inPyr("c", "PAYROTA.DOC")).type(),
            std::filesystem::file_type::fifo);
  EXPECT_EQ(directoryEntries("c/pyr"),
            (std::vector<std::string>{"KZ.EXE", "PAYROTA.DOC", "PAYROTA.EXE"}));
}

TEST_F(InstallerTest, ALinkInAMembersPlaceIsReplacedNotWrittenThrough) {
  std::filesystem::create_directory("c/pyr");
  writeFileBytes("elsewhere", "not a member");
  ASSERT_EQ(::symlink((scratch->path() + "/elsewhere").c_str(), inPyr("c", "KZ.EXE").c_str()), 0);
  EXPECT_TRUE(install({'c', ' '}));
  expectInstalled("c");
  EXPECT_FALSE(std::filesystem::is_symlink(inPyr("c", "KZ.EXE")));
  EXPECT_EQ(readFileBytes("elsewhere"), "not a member");
}

// A full drive, or a failing disk, at one member: the screen shows the
// Creating lines and the incomplete end, the member keeps its earlier
// version whole, and no temporary is left in pyr.
TEST_F(InstallerTest, AMemberThatCannotBeWrittenWholeKeepsItsEarlierVersion) {
  const struct {
    SystemCall kind;
    int error;
  } faults[] = {{SystemCall::kWrite, ENOSPC},
                {SystemCall::kWrite, EIO},
                {SystemCall::kFsync, ENOSPC},
                {SystemCall::kRename, EIO}};
  for (const auto& fault : faults) {
    SCOPED_TRACE(static_cast<int>(fault.kind));
    std::filesystem::remove_all("c/pyr");
    std::filesystem::create_directory("c/pyr");
    writeFileBytes(inPyr("c", "KZ.EXE"), "the earlier KZ");
    console.clearOutput();
    clearSystemCallFaults();
    failSystemCall(fault.kind, fault.error, 2);  // the second member, KZ.EXE
    EXPECT_FALSE(install({'c', ' '}));
    clearSystemCallFaults();
    EXPECT_EQ(console.output(),
              kIntroduction + installingOn('c') + kCreatingAll + kIncomplete + kPressAnyKey);
    EXPECT_EQ(readFileBytes(inPyr("c", "PAYROTA.EXE")), kProgram);
    EXPECT_EQ(readFileBytes(inPyr("c", "KZ.EXE")), "the earlier KZ");
    EXPECT_EQ(readFileBytes(inPyr("c", "PAYROTA.DOC")), kManual);
    EXPECT_EQ(directoryEntries("c/pyr"),
              (std::vector<std::string>{"KZ.EXE", "PAYROTA.DOC", "PAYROTA.EXE"}));
  }
}

TEST_F(InstallerTest, APyrThatCannotBeMadeWritesNothingIntoTheDriveRoot) {
  writeFileBytes("c/pyr", "a file, not a directory");
  EXPECT_FALSE(install({'c', ' '}));
  EXPECT_EQ(console.output(), kIntroduction + installingOn('c') +
                                  "             Cannot create \"PAYROTA.EXE\".\n"
                                  "             Cannot create \"KZ.EXE\".\n"
                                  "             Cannot create \"PAYROTA.DOC\".\n" +
                                  kIncomplete + kPressAnyKey);
  EXPECT_EQ(readFileBytes("c/pyr"), "a file, not a directory");
  EXPECT_EQ(directoryEntries("c").size(), 1u);
}

TEST_F(InstallerTest, AMemberThatCannotBeWrittenInFullIsNotReportedAsInstalled) {
  // Files may grow to 9 bytes: the 10-byte program fails, the others fit.
  const auto previousHandler = signal(SIGXFSZ, SIG_IGN);
  struct rlimit saved, limited;
  getrlimit(RLIMIT_FSIZE, &saved);
  limited = saved;
  limited.rlim_cur = 9;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  console.addKeys({'c', ' '});
  const bool installed = runInstaller(kMembers);
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, previousHandler);

  EXPECT_FALSE(installed);
  EXPECT_EQ(console.output(),
            kIntroduction + installingOn('c') + kCreatingAll + kIncomplete + kPressAnyKey);
  // No truncated program under its name, and no temporary left.
  EXPECT_FALSE(fileExists(inPyr("c", "PAYROTA.EXE")));
  EXPECT_EQ(directoryEntries("c/pyr"), (std::vector<std::string>{"KZ.EXE", "PAYROTA.DOC"}));
  EXPECT_EQ(readFileBytes(inPyr("c", "KZ.EXE")), kUtility);
  EXPECT_EQ(readFileBytes(inPyr("c", "PAYROTA.DOC")), kManual);
}

TEST_F(InstallerTest, UnsetDrivesAreTheHomeDirectoryAndTheMountPoints) {
  unsetenv("PAYROTA_DRIVE_A");
  setenv("PAYROTA_DRIVE_B", "", 1);
  unsetenv("PAYROTA_DRIVE_C");
  const Drives drives = setUpDrives();
  EXPECT_EQ(driveRoot(drives.drive[0]), "/mnt/a");
  EXPECT_EQ(driveRoot(drives.drive[1]), "/mnt/b");
  EXPECT_EQ(driveRoot(drives.drive[2]), scratch->path() + "/home");

  EXPECT_TRUE(install({'c', ' '}));
  expectInstalled("home");
  EXPECT_TRUE(isEmptyDirectory("c"));
}

}  // namespace
