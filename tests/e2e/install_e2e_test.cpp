// The built package, manual and installer: the installer in a real terminal
// splits this build's payrota.the into working programs, and the package
// and the manual have the shape they are shipped in.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/tmux_driver.h"
#include "tests/support/files.h"
#include "tests/support/scratch_directory.h"

namespace {

// A program started without a password file stops at the login.
void expectStartsAsTheMainProgram(const std::string& program) {
  // The directory is empty, so there is no password file and the program gives up by itself. No
  // key has to be sent before the wait for its exit.
  ScratchDirectory data;
  TerminalOptions options;
  options.workingDirectory = data.path();
  TmuxTerminal terminal(shellQuoted(program), options);
  EXPECT_TRUE(terminal.waitForText("This copy has not been properly installed..."))
      << terminal.screen();
  EXPECT_EQ(terminal.waitForExit(), 1) << terminal.screen();
}

TEST(InstallE2eTest, InstallsThePackageOnDriveCAndTheInstalledProgramStarts) {
  ScratchDirectory source;
  ScratchDirectory driveC;
  // The installer looks for payrota.the in its working directory, while PAYROTA_DRIVE_C puts drive
  // c: into a second scratch directory. Nothing outside the two is written, and pyr can only come
  // from this run.
  std::filesystem::copy_file(PACKAGE_FILE, source.file("payrota.the"));
  TerminalOptions options;
  options.workingDirectory = source.path();
  options.environment = {{"PAYROTA_DRIVE_C", driveC.path()}};
  {
    TmuxTerminal install(shellQuoted(INSTALL_BINARY), options);
    ASSERT_TRUE(install.waitForText("installed on...")) << install.screen();
    EXPECT_EQ(install.rowText(1), "               Install for `Payrota'  Version 1.0");
    EXPECT_FALSE(install.cursorShown());
    // The d must leave the installer still asking. Only then can the c that follows lead to the
    // "Installing on drive c:" expected below.
    install.sendKeys({"d"});
    install.sendKeys({"c"});
    ASSERT_TRUE(install.waitForText("Press any key to continue...")) << install.screen();
    EXPECT_TRUE(install.waitForText("             Installing on drive c:")) << install.screen();
    EXPECT_TRUE(install.waitForText("             Payrota has been installed successfully."))
        << install.screen();
    install.sendKeys({"Space"});
    EXPECT_EQ(install.waitForExit(), 0) << install.screen();
    // The installer ran with the cursor hidden, as checked above, so it has to undo that itself.
    // Without echo and canonical mode the user's shell would be left hard to use.
    const TerminalAfterExit after = install.terminalAfterExit();
    EXPECT_TRUE(after.echo && after.canonical) << after.stty;
    EXPECT_TRUE(after.cursorShown);
    EXPECT_FALSE(after.alternateScreen);
  }

  const std::string pyr = driveC.file("pyr");
  // Comparing inside EXPECT_TRUE keeps whole binaries out of the failure message, where EXPECT_EQ
  // would print both sides.
  EXPECT_TRUE(readFileBytes(pyr + "/PAYROTA.EXE") == readFileBytes(PAYROTA_BINARY));
  EXPECT_TRUE(readFileBytes(pyr + "/KZ.EXE") == readFileBytes(KZ_BINARY));
  EXPECT_TRUE(readFileBytes(pyr + "/PAYROTA.DOC") == readFileBytes(MANUAL_FILE));
  EXPECT_EQ(fileMode(pyr + "/PAYROTA.EXE"), 0755);
  EXPECT_EQ(fileMode(pyr + "/KZ.EXE"), 0755);
  EXPECT_EQ(fileMode(pyr + "/PAYROTA.DOC"), 0644);

  expectStartsAsTheMainProgram(pyr + "/PAYROTA.EXE");
}

// Every way the installer cannot install all three members ends with
// status 1 after its message; the members it did not write are not there.
TEST(InstallE2eTest, AnInstallationThatIsNotCompleteEndsWithStatus1) {
  const std::string package = readFileBytes(PACKAGE_FILE);
  // In the table an empty package means that no file is written, so an empty read here would turn
  // the last case into the first.
  ASSERT_FALSE(package.empty());
  const struct {
    const char* what;
    std::string package;  // empty: no package
    bool kzIsADirectory;
    const char* message;
    // The names expected in pyr after the run. In the last case KZ.EXE is the directory the test
    // made, still standing there; its failure must not keep the other two members from being
    // written.
    std::vector<std::string> inPyr;
  } cases[] = {
      {"no package", "", false, "The Payrota files are not present in the current", {}},
      {"a changed byte",
       package.substr(0, package.size() - 1) + '\x1a',
       false,
       "The package file is damaged. The Payrota cannot be",
       {}},
      {"KZ.EXE cannot be written",
       package,
       true,
       "Payrota could not be installed completely.",
       {"KZ.EXE", "PAYROTA.DOC", "PAYROTA.EXE"}},
  };
  for (const auto& c : cases) {
    // Names the case in each failure message. A failed ASSERT leaves the whole test, so the cases
    // after it do not run.
    SCOPED_TRACE(c.what);
    ScratchDirectory source;
    ScratchDirectory driveC;
    if (!c.package.empty()) writeFileBytes(source.file("payrota.the"), c.package);
    // A directory of that name cannot be opened as a file for writing, not even by root, whom
    // plain permission bits would not stop.
    if (c.kzIsADirectory) std::filesystem::create_directories(driveC.file("pyr/KZ.EXE"));
    TerminalOptions options;
    options.workingDirectory = source.path();
    options.environment = {{"PAYROTA_DRIVE_C", driveC.path()}};
    TmuxTerminal install(shellQuoted(INSTALL_BINARY), options);
    ASSERT_TRUE(install.waitForText("installed on...")) << install.screen();
    install.sendKeys({"c"});
    ASSERT_TRUE(install.waitForText("Press any key to continue...")) << install.screen();
    EXPECT_TRUE(install.waitForText(c.message)) << install.screen();
    install.sendKeys({"Space"});
    EXPECT_EQ(install.waitForExit(), 1) << install.screen();
    EXPECT_EQ(directoryEntries(driveC.file("pyr")), c.inPyr);
  }
}

TEST(InstallE2eTest, ThePackageIsTheThreeMembersAndStartsAsTheMainProgram) {
  // The order matters: the main program has to come first, because the system starts a file by the
  // headers at its beginning and ignores what is appended.
  EXPECT_TRUE(readFileBytes(PACKAGE_FILE) == readFileBytes(PAYROTA_BINARY) +
                                                 readFileBytes(KZ_BINARY) +
                                                 readFileBytes(MANUAL_FILE));
  // The mask keeps the three execute bits only: 0755 gives 0111 and passes, 0744 gives 0100 and
  // fails.
  EXPECT_EQ(fileMode(PACKAGE_FILE) & 0111, 0111);
  expectStartsAsTheMainProgram(PACKAGE_FILE);
}

// Printable: CR LF line ends, at most 78 columns of plain ASCII, pages of
// at most 60 lines separated by form feeds.
TEST(InstallE2eTest, TheManualIsPlainTextInPrinterPages) {
  const std::string manual = readFileBytes(MANUAL_FILE);
  // Also guards the next lines, since size() - 2 would wrap around on a manual of fewer than two
  // bytes.
  ASSERT_GT(manual.size(), 10000u);
  ASSERT_EQ(manual.substr(manual.size() - 2), "\r\n");
  EXPECT_NE(manual.front(), '\f');
  int pages = 1;
  int pageLines = 0;
  int longestPage = 0;
  // Offset of the current line's first byte. At the CR, i - lineStart is the line's width: a line
  // starting at byte 100 with its CR at 178 has 78 columns and just passes.
  std::size_t lineStart = 0;
  for (std::size_t i = 0; i < manual.size(); ++i) {
    const char c = manual[i];
    if (c == '\f') {
      ASSERT_EQ(i, lineStart) << "a form feed starts a page, at byte " << i;
      ASSERT_GT(pageLines, 0) << "empty page before byte " << i;
      ++pages;
      pageLines = 0;
      lineStart = i + 1;
      continue;
    }
    if (c == '\r') {
      ASSERT_LT(i + 1, manual.size());
      ASSERT_EQ(manual[i + 1], '\n') << "a lone CR at byte " << i;
      EXPECT_LE(i - lineStart, 78u) << "line at byte " << lineStart;
      ++pageLines;
      if (pageLines > longestPage) longestPage = pageLines;
      // Steps over the line feed of the pair, so one that reaches the check further down has no CR
      // before it.
      ++i;
      lineStart = i + 1;
      continue;
    }
    ASSERT_NE(c, '\n') << "a line feed without CR at byte " << i;
    ASSERT_TRUE(c >= ' ' && c <= '~')
        << "byte " << static_cast<int>(static_cast<unsigned char>(c)) << " at " << i;
  }
  EXPECT_GT(pages, 10);
  EXPECT_LE(longestPage, 60);

  // Every entry of the contents, "  7   The employee statistics editors
  // ..... 15", names the page on which that chapter's heading stands.
  std::vector<std::string> pageTexts(1);
  // The form feeds are dropped, so each page's text starts with its first line and page n is at
  // index n - 1.
  for (char c : manual) {
    if (c == '\f')
      pageTexts.emplace_back();
    else
      pageTexts.back() += c;
  }
  std::istringstream firstPage(pageTexts.front());
  std::string line;
  int entries = 0;
  while (std::getline(firstPage, line)) {
    int chapter = 0;
    int page = 0;
    char title[80] = {};
    // The title runs to the first dot, and the leader of dots and spaces is read but not counted,
    // which makes 3 a full match. The example gives chapter 7, "The employee statistics editors "
    // and page 15; its heading is then "7   THE EMPLOYEE STATISTICS EDITORS".
    if (std::sscanf(line.c_str(), " %d %79[^.]%*[. ]%d", &chapter, title, &page) != 3) continue;
    ++entries;
    std::string heading = std::to_string(chapter) + "   " + title;
    while (heading.back() == ' ') heading.pop_back();
    for (char& c : heading) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    ASSERT_GE(page, 1);
    ASSERT_LE(page, pages);
    // Position 0 means the very top of the page, and the CR LF in the search makes the heading
    // fill its line. The two ASSERTs above keep the index in range.
    EXPECT_EQ(pageTexts[static_cast<std::size_t>(page - 1)].find(heading + "\r\n"), 0u)
        << heading << " is not at the top of page " << page;
  }
  // Without a minimum, a contents page in another layout would match no line and the loop would
  // pass having checked nothing.
  EXPECT_GE(entries, 10);
  // The chapters a store manager needs.
  for (const char* topic : {"INSTALLING PAYROTA", "PAYROTA_DRIVE_C", "PAYROTA_SCRAMBLE", "KZ.EXE",
                            "Security Infraction", "Unlock Records", "Daily Hours Maintenance",
                            "Clear Employee Schedules", "weekly.rpt", "schedule.rpt",
                            "employee.rpt", "employee.dat", "depart.dat", "change? (y/n)"})
    EXPECT_NE(manual.find(topic), std::string::npos) << topic;
}

}  // namespace
