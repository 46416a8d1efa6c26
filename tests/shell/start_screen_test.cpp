#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <ctime>
#include <string>
#include <vector>

#include "base/fault_seam.h"
#include "shell/start_screen.h"
#include "store/lists.h"
#include "store/record_files.h"
#include "store/records.h"
#include "store/save_journal.h"
#include "tests/shell/shell_helpers.h"
#include "text/banner.h"

namespace {

class StartScreenTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    setTextWindow(kWholeScreen);
  }

  std::time_t startTime = 9 * 3600;  // 09:00 UTC on the first day of the epoch
};

std::string logLines(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i)
    text += "Security Infraction 2 at 09:05:07 on 02/03/92. #" + std::to_string(i) + "\n";
  return text;
}

}  // namespace

TEST_F(StartScreenTest, PaintsTheFrameAroundTheContentWindow) {
  console.addKeys({'x'});
  showStartScreen(startTime);
  EXPECT_TRUE(console.fullScreen());
  EXPECT_EQ(row(1), kBannerLine);
  EXPECT_EQ(screenCell(2, 1), 201);
  EXPECT_EQ(screenCell(2, 80), 187);
  EXPECT_EQ(screenCell(24, 1), 200);
  EXPECT_EQ(screenCell(24, 80), 188);
  for (int c = 2; c <= 79; ++c) {
    EXPECT_EQ(screenCell(2, c), 205) << c;
    EXPECT_EQ(screenCell(24, c), 205) << c;
  }
  for (int r = 3; r <= 23; ++r) {
    EXPECT_EQ(screenCell(r, 1), 186) << r;
    EXPECT_EQ(screenCell(r, 80), 186) << r;
  }
  EXPECT_EQ(row(25), "");
  EXPECT_EQ(activeWindow().top, 3);
  EXPECT_EQ(activeWindow().left, 2);
  EXPECT_EQ(activeWindow().bottom, 23);
  EXPECT_EQ(activeWindow().right, 79);
  EXPECT_EQ(console.keysLeft(), 0u);
}

TEST_F(StartScreenTest, WithoutFilesSaysNothingWasLoadedAndWaits) {
  console.addKeys({'x'});
  showStartScreen(startTime);
  const auto& seen = console.screensAtWaits().back();
  EXPECT_EQ(seen[2], "║Good morning," + std::string(65, ' ') + "║");
  EXPECT_EQ(seen[5], "║  working..." + std::string(66, ' ') + "║");
  EXPECT_EQ(windowText(4, 3, 10), "working...");
  EXPECT_EQ(windowText(5, 3, 32), "Unable to load Employee Records.");
  EXPECT_EQ(windowText(6, 3, 34), "Unable to load Department Records.");
  EXPECT_EQ(windowText(7, 3, 28), "press any key to continue...");
  EXPECT_FALSE(fileExists("employee.dat"));
}

TEST_F(StartScreenTest, ReportsLoadedFiles) {
  writeFileBytes("employee.dat", std::string(2 * kEmployeeRecordSize, '\0'));
  writeFileBytes("depart.dat", "");
  console.addKeys({'x'});
  showStartScreen(startTime);
  EXPECT_EQ(windowText(5, 3, 34), "Employee Records have been loaded.");
  EXPECT_EQ(windowText(6, 3, 36), "Department Records have been loaded.");
  EXPECT_EQ(employeeCount, 2);
}

TEST_F(StartScreenTest, GreetsByTheHourOfTheStartTime) {
  struct Case {
    int hour, minute;
    const char* word;
  } cases[] = {{11, 59, "morning,"},   {0, 30, "morning,"}, {12, 0, "afternoon,"},
               {17, 59, "afternoon,"}, {18, 0, "evening,"}, {23, 59, "evening,"}};
  for (const Case& c : cases) {
    resetScreen();
    resetRecordStore();
    startTime = c.hour * 3600 + c.minute * 60;
    console.addKeys({'x'});
    showStartScreen(startTime);
    EXPECT_EQ(windowText(1, 1, 30),
              "Good " + std::string(c.word) + std::string(25 - std::string(c.word).size(), ' '))
        << c.hour << ":" << c.minute;
  }
}

TEST_F(StartScreenTest, ListsTwoLoggedRefusalsThenDeletesTheLog) {
  writeFileBytes("!!", logLines(2));
  console.addKeys({'x'});
  showStartScreen(startTime);
  EXPECT_EQ(windowText(4, 3, 75),
            "The following is a list of unauthorized attempts to access the data in this");
  EXPECT_EQ(windowText(5, 3, 35), "system since the last proper logon:");
  EXPECT_EQ(windowText(6, 10, 49), "Security Infraction 2 at 09:05:07 on 02/03/92. #1");
  EXPECT_EQ(windowText(7, 10, 49), "Security Infraction 2 at 09:05:07 on 02/03/92. #2");
  EXPECT_EQ(windowText(8, 1, 78), std::string(78, ' '));
  EXPECT_EQ(windowText(9, 3, 10), "working...");
  EXPECT_EQ(windowText(6, 1, 9), std::string(9, ' '));
  EXPECT_FALSE(fileExists("!!"));

  resetScreen();
  console.addKeys({'x'});
  showStartScreen(startTime);
  EXPECT_EQ(windowText(4, 3, 10), "working...");
}

TEST_F(StartScreenTest, PagesALongLog) {
  writeFileBytes("!!", logLines(20));
  console.addKeys({'a', 'b'});
  showStartScreen(startTime);
  ASSERT_EQ(console.screensAtWaits().size(), 2u);
  const auto& firstPage = console.screensAtWaits()[0];
  // Window rows 6 to 19 hold lines 1 to 14; the prompt stands on row 21.
  // (Window row w is screen row w + 2, index w + 1.)
  EXPECT_NE(firstPage[6 + 1].find("#1"), std::string::npos);
  EXPECT_NE(firstPage[19 + 1].find("#14"), std::string::npos);
  EXPECT_EQ(firstPage[20 + 1], "║" + std::string(78, ' ') + "║");
  EXPECT_EQ(firstPage[21 + 1], "║  press any key to continue..." + std::string(48, ' ') + "║");
  // After the key the window is cleared and lines 15 to 20 start on row 1.
  EXPECT_EQ(windowText(1, 10, 50), "Security Infraction 2 at 09:05:07 on 02/03/92. #15");
  EXPECT_EQ(windowText(6, 10, 50), "Security Infraction 2 at 09:05:07 on 02/03/92. #20");
  EXPECT_EQ(windowText(7, 1, 78), std::string(78, ' '));
  EXPECT_EQ(windowText(8, 3, 10), "working...");
  EXPECT_EQ(windowText(11, 3, 28), "press any key to continue...");
  EXPECT_EQ(windowText(21, 1, 78), std::string(78, ' '));
}

TEST_F(StartScreenTest, CutsALongLogLineAt79Characters) {
  writeFileBytes("!!", std::string(79, 'a') + std::string(50, 'b') + "\nnext\n");
  console.addKeys({'x'});
  showStartScreen(startTime);
  // From window column 10 the line runs past the frame and wraps.
  EXPECT_EQ(textAt(8, 11, 70), std::string(70, 'a'));
  EXPECT_EQ(textAt(9, 1, 9), std::string(9, 'a'));
  EXPECT_EQ(textAt(9, 10, 1), " ");
  EXPECT_EQ(windowText(7, 10, 4), "next");
  EXPECT_EQ(windowText(9, 3, 10), "working...");
}

TEST_F(StartScreenTest, ALogThatCannotBeReadEndsTheListing) {
  ASSERT_EQ(mkdir("!!", 0700), 0);
  console.addKeys({'x'});
  showStartScreen(startTime);
  EXPECT_EQ(console.keyWaits(), 1);
  EXPECT_EQ(windowText(7, 3, 10), "working...");
  EXPECT_EQ(windowText(10, 3, 28), "press any key to continue...");
}

// A link in the log's place is no log: what it leads to is neither listed
// nor touched, and the link goes as the log would.
TEST_F(StartScreenTest, ALinkInPlaceOfTheLogListsNothingOfItsTarget) {
  writeFileBytes("elsewhere", "Security Infraction 2 at 10:00:00 on 01/02/26.\n");
  ASSERT_EQ(symlink("elsewhere", "!!"), 0);
  console.addKeys({'x'});
  showStartScreen(startTime);
  EXPECT_EQ(windowText(6, 1, 78), std::string(78, ' '));
  EXPECT_EQ(windowText(7, 3, 10), "working...");
  EXPECT_EQ(readFileBytes("elsewhere"), "Security Infraction 2 at 10:00:00 on 01/02/26.\n");
  struct stat link;
  EXPECT_NE(lstat("!!", &link), 0);
}

// A FIFO in any place the start screen reads is never waited on: the log
// ends its listing as an unreadable one does, a record file does not load.
TEST_F(StartScreenTest, FifosInPlaceOfTheLogAndTheRecordFilesAreNotRead) {
  for (const char* name : {"!!", kEmployeeFile, kDepartmentFile}) ASSERT_EQ(mkfifo(name, 0600), 0);
  console.addKeys({'x'});
  showStartScreen(startTime);
  EXPECT_EQ(console.keyWaits(), 1);
  EXPECT_EQ(windowText(4, 3, 75),
            "The following is a list of unauthorized attempts to access the data in this");
  EXPECT_EQ(windowText(6, 1, 78), std::string(78, ' '));
  EXPECT_EQ(windowText(7, 3, 10), "working...");
  EXPECT_EQ(windowText(8, 3, 32), "Unable to load Employee Records.");
  EXPECT_EQ(windowText(9, 3, 34), "Unable to load Department Records.");
  EXPECT_FALSE(fileExists("!!"));
}

// A save killed between its two renames: the start finishes it before
// loading, so both lists come from the same save.
TEST_F(StartScreenTest, FinishesASaveCutShortBetweenItsRenamesBeforeLoading) {
  writeFileBytes(kEmployeeFile, std::string(2 * kEmployeeRecordSize, '\0'));
  writeFileBytes(kDepartmentFile, std::string(kDepartmentRecordSize, '\0'));
  ASSERT_TRUE(loadEmployees());
  ASSERT_TRUE(loadDepartments());
  addRecord("Deli", "Ann");
  appendDepartment(new DepartmentRecord());
  failSystemCall(SystemCall::kRename, EIO, 3);  // the department file's rename
  ASSERT_FALSE(saveRecords());
  clearSystemCallFaults();
  resetRecordStore();
  ASSERT_TRUE(fileExists(kSaveJournal));

  console.addKeys({'x'});
  showStartScreen(startTime);
  EXPECT_EQ(windowText(5, 3, 34), "Employee Records have been loaded.");
  EXPECT_EQ(windowText(6, 3, 36), "Department Records have been loaded.");
  EXPECT_EQ(employeeCount, 3);
  EXPECT_EQ(readFileBytes(kDepartmentFile).size(), 2 * kDepartmentRecordSize);
  EXPECT_EQ(directoryEntries(), (std::vector<std::string>{kDepartmentFile, kEmployeeFile}));
}

// When the rename still fails, neither file is loaded: the lists stay empty
// and the journal waits for the next start.
TEST_F(StartScreenTest, ASaveThatCannotBeFinishedLoadsNeitherFile) {
  writeFileBytes(kEmployeeFile, std::string(kEmployeeRecordSize, '\0'));
  writeFileBytes(kDepartmentFile, std::string(kDepartmentRecordSize, '\0'));
  addRecord("Deli", "Ann");
  appendDepartment(new DepartmentRecord());
  appendDepartment(new DepartmentRecord());
  failSystemCall(SystemCall::kRename, EIO, 3);
  ASSERT_FALSE(saveRecords());
  failSystemCall(SystemCall::kRename, EROFS);
  resetRecordStore();

  console.addKeys({'x'});
  showStartScreen(startTime);
  clearSystemCallFaults();
  EXPECT_EQ(windowText(5, 3, 32), "Unable to load Employee Records.");
  EXPECT_EQ(windowText(6, 3, 34), "Unable to load Department Records.");
  EXPECT_EQ(currentEmployee, nullptr);
  EXPECT_EQ(currentDepartment, nullptr);
  // Nothing was loaded, so leaving saves nothing and leaves the journal.
  EXPECT_TRUE(saveRecords());
  EXPECT_EQ(directoryEntries().size(), 4u);
  EXPECT_TRUE(fileExists(kSaveJournal));
  // A record typed into the empty list is never saved over the journal's
  // pair, even once the rename would work again.
  const std::vector<std::string> entries = directoryEntries();
  const std::string employees = readFileBytes(kEmployeeFile);
  addRecord("Deli", "Bob");
  EXPECT_FALSE(saveRecords());
  EXPECT_EQ(lastSaveFailure().error, EROFS);
  EXPECT_EQ(directoryEntries(), entries);
  EXPECT_EQ(readFileBytes(kEmployeeFile), employees);
}
