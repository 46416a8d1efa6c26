/*
 * Drives the menu commands with scripted keys and checks the messages, record lists and files they
 * leave. Choices 1 to 3 open a menu that takes an option, runs it and comes back, so each script
 * for them ends with Esc; choice 4 saves at once and takes only the key that dismisses its
 * message. Expected texts are looked up in the screens kept at key waits, because the menu is
 * repainted over them. Commands and tests share the list cursors and the lock flag as global
 * state.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "console/keys.h"
#include "shell/dispatcher.h"
#include "store/lists.h"
#include "store/record_files.h"
#include "store/record_lock.h"
#include "tests/shell/shell_helpers.h"

namespace {

using DispatcherTest = ShellTest;

constexpr int kEsc = key::kEscape;

// The screen rows of the most recent wait that showed text.
std::string shownRow(const ScriptedBackend& console, const std::string& text, int screenRow) {
  // Gives an empty row when no wait showed the text, so a missing message fails as a mismatch and
  // not as a bad index.
  const auto screen = console.lastScreenShowing(text);
  return screen.empty() ? "" : screen[screenRow - 1];
}

// Besides the 40 regular hours the four other hour fields add up to 14. Rate, letter, date and
// shift are set too, so that a clear which reaches too far shows.
void fillHours(EmployeeRecord* r) {
  r->regularHours = 40;
  r->overtimeHours = 2;
  r->sickHours = 3;
  r->vacationHours = 4;
  r->otherHours = 5;
  r->baseRate = 9.5f;
  r->employment = 'P';
  setField(r->lastChanged, "01/02/26");
  r->schedule[3] = ShiftTime{9, 0, 17, 30};
}

}  // namespace

TEST_F(DispatcherTest, LockRecordsSaysWhetherItWasLockedAndLocks) {
  console.addKeys({'2', 'x', kEsc});
  dispatchCommand(1);
  EXPECT_EQ(shownRow(console, "already", 23),
            framed(13, "Employee Records are already locked.  Press any key..."));
  // Set directly, so the second run takes the branch for unlocked records.
  recordsLocked = 0;
  console.addKeys({'2', 'x', kEsc});
  dispatchCommand(1);
  EXPECT_EQ(windowText(21, 15, 49), std::string(49, ' ')) << "menu repainted";
  EXPECT_EQ(shownRow(console, "now locked", 23),
            framed(15, "Employee Records are now locked.  Press any key..."));
  EXPECT_EQ(recordsLocked, 1);
}

TEST_F(DispatcherTest, LockedViewEditIsRefusedAndLoggedEveryTime) {
  console.addKeys({'3', 'x', '3', 'y', kEsc});
  dispatchCommand(1);
  EXPECT_EQ(shownRow(console, "are locked", 23),
            framed(17, "Employee Records are locked.  Press any key..."));
  const std::string log = readFileBytes("!!");
  // rfind from position 0 is a prefix test; the text after it is left open. Two refusals must give
  // two lines.
  EXPECT_EQ(log.rfind("Security Infraction 3 at ", 0), 0u);
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2);
}

TEST_F(DispatcherTest, ClearHourFieldsAsksAndClearsOnlyTheHours) {
  for (const char* name : {"A", "B"}) fillHours(addRecord("D", name));
  struct Case {
    int answer;
    bool cleared;
  } cases[] = {{'n', false}, {key::kEnter, false}, {'Y', true}};
  // The clearing case has to come last, since the hours stay zero from then on.
  for (const Case& c : cases) {
    console.addKeys({'3', c.answer, kEsc});
    dispatchCommand(2);
    if (c.cleared) {
      EXPECT_EQ(currentEmployee->next, nullptr) << "the walk ends on the last record";
    }
    EXPECT_EQ(shownRow(console, "Are you sure?", 23),
              framed(17, "Are you sure? (press `y' to clear hour fields)"));
    // The command can leave the cursor on the last record, so the check starts again from the
    // head.
    rewindEmployees();
    for (EmployeeRecord* r = currentEmployee; r; r = r->next) {
      EXPECT_EQ(r->regularHours, c.cleared ? 0 : 40);
      EXPECT_EQ(r->overtimeHours + r->sickHours + r->vacationHours + r->otherHours,
                c.cleared ? 0 : 14);
      EXPECT_EQ(r->baseRate, 9.5f);
      EXPECT_EQ(r->employment, 'P');
      EXPECT_STREQ(r->lastChanged, "01/02/26");
      EXPECT_EQ(r->schedule[3].endMinute, 30);
    }
  }
}

TEST_F(DispatcherTest, ClearHourFieldsWithoutRecordsAsksNothing) {
  console.addKeys({'3', kEsc});
  dispatchCommand(2);
  // One wait for the option and one for Esc leave none for a question.
  EXPECT_EQ(console.keyWaits(), 2);
  EXPECT_TRUE(console.lastScreenShowing("Are you sure?").empty());
}

TEST_F(DispatcherTest, ClearEmployeeSchedulesClearsShiftsDatesAndDepartments) {
  for (const char* name : {"A", "B"}) fillHours(addRecord("D", name));
  // Gives the department list a record for D, so that the clear has one to remove.
  ASSERT_TRUE(findOrAddDepartment());
  writeFileBytes("depart.dat", std::string(60, 'd'));
  console.addKeys({'4', 'n', kEsc});
  dispatchCommand(3);
  EXPECT_TRUE(fileExists("depart.dat"));
  EXPECT_NE(currentDepartment, nullptr);

  console.addKeys({'4', 'y', kEsc});
  dispatchCommand(3);
  EXPECT_EQ(shownRow(console, "Are you sure?", 23),
            framed(18, "Are you sure? (press `y' to clear schedules)"));
  EXPECT_FALSE(fileExists("depart.dat"));
  EXPECT_EQ(currentDepartment, nullptr);
  rewindEmployees();
  for (EmployeeRecord* r = currentEmployee; r; r = r->next) {
    for (const ShiftTime& s : r->schedule)
      EXPECT_EQ(s.startHour | s.startMinute | s.endHour | s.endMinute, 0);
    EXPECT_EQ(r->lastChanged[0], 0);
    EXPECT_EQ(r->employment, 'P');
    EXPECT_EQ(r->regularHours, 40);
  }
  // With the department list empty, a save must not bring the file back.
  ASSERT_TRUE(saveRecords());
  EXPECT_FALSE(fileExists("depart.dat"));
}

// Unlike the hour fields, schedules are asked about even with no records, but a y then leaves the
// file alone.
TEST_F(DispatcherTest, ClearEmployeeSchedulesWithoutRecordsAsksAndKeepsTheFile) {
  writeFileBytes("depart.dat", "keep");
  console.addKeys({'4', 'y', kEsc});
  dispatchCommand(3);
  EXPECT_FALSE(console.lastScreenShowing("clear schedules").empty());
  EXPECT_EQ(readFileBytes("depart.dat"), "keep");
}

TEST_F(DispatcherTest, ReportsWithoutRecordsSayThereIsNothingToProcess) {
  const std::string message = "No records are available for processing. Press any key...";
  struct Case {
    int menu, option;
  } cases[] = {{2, '2'}, {3, '2'}, {3, '3'}};
  for (const Case& c : cases) {
    console.clearOutput();
    console.addKeys({c.option, 'x', kEsc});
    dispatchCommand(c.menu);
    EXPECT_EQ(shownRow(console, "No records", 23), framed(11, message));
  }
  for (const char* report : {"weekly.rpt", "schedule.rpt", "employee.rpt"})
    EXPECT_FALSE(fileExists(report)) << report;
}

TEST_F(DispatcherTest, ReportsRunUnderTheirTitlesAndWriteTheirFiles) {
  addRecord("Deli", "Ann");
  struct Case {
    int menu, option;
    std::string keys;  // the weekly report asks for the sales
    int titleColumn;
    std::string title, file, firstLine;
  } cases[] = {
      {2, '2', "5\rx", 29, "Generate Weekly Report", "weekly.rpt", "Weekly Report generated on "},
      {3, '2', "x", 31, "Generate Schedule", "schedule.rpt", "Weekly Schedule generated on "},
      {3, '3', "x", 27, "Generate Employee Listing", "employee.rpt",
       "Employee Listing generated on "},
  };
  // The sales figure 5 and its Enter belong to the weekly report; the x in each case answers the
  // closing prompt.
  for (const Case& c : cases) {
    console.addKeys({c.option});
    console.addText(c.keys);
    console.addKeys({kEsc});
    dispatchCommand(c.menu);
    const auto done = console.lastScreenShowing("Done. Press any key...");
    ASSERT_FALSE(done.empty()) << c.file;
    // Stored rows count from 0, so indexes 3, 6 and 22 are screen rows 4, 7 and 23.
    EXPECT_EQ(done[3], framed(c.titleColumn, c.title));
    EXPECT_EQ(done[6], framed(2, "Creating text file `" + c.file + "'..."));
    EXPECT_EQ(done[22], framed(29, "Done. Press any key..."));
    EXPECT_EQ(readFileBytes(c.file).rfind("\n\n" + c.firstLine, 0), 0u) << c.file;
    EXPECT_EQ(console.keysLeft(), 0u);
  }
}

TEST_F(DispatcherTest, SaveWithoutExitReportsSuccessOrFailure) {
  addRecord("D", "A");
  console.addKeys({'x'});
  dispatchCommand(4);
  EXPECT_EQ(shownRow(console, "saved", 23),
            framed(15, "Employee records have been saved. Press any key..."));
  EXPECT_EQ(readFileBytes("employee.dat").size(), 190u);

  std::filesystem::remove("employee.dat");
  // A directory under the file's name makes the write fail. The file has to be removed first,
  // because a directory cannot be made in its place.
  std::filesystem::create_directory("employee.dat");
  clearWindow();
  console.addKeys({'x'});
  dispatchCommand(4);
  EXPECT_EQ(shownRow(console, "Unable", 23),
            framed(15, "Unable to save the records. Press any key..."));
}

// The message still reports success here, while the old file keeps its contents and no department
// file appears.
TEST_F(DispatcherTest, SaveWithoutExitWithEmptyListsTouchesNoFile) {
  writeFileBytes("employee.dat", "old");
  console.addKeys({'x'});
  dispatchCommand(4);
  EXPECT_FALSE(console.lastScreenShowing("have been saved").empty());
  EXPECT_EQ(readFileBytes("employee.dat"), "old");
  EXPECT_FALSE(fileExists("depart.dat"));
}

TEST_F(DispatcherTest, OtherChoicesReturnAtOnce) {
  // -21 is the digit code of Esc, whose row has no command.
  for (int choice : {0, 5, -1, 48, -21}) dispatchCommand(choice);
  EXPECT_EQ(console.keyWaits(), 0);
}

TEST_F(DispatcherTest, ListsOpenUnderTheirHeadingsAndReturnToTheContentWindow) {
  addRecord("Deli", "Ann")->baseRate = 12;
  struct Case {
    int menu, option;
    int column;
    std::string heading;
    bool needsUnlock;
  } cases[] = {
      {1, '3', 1, " Department            Employee                        base rate   pay roll #",
       true},
      {2, '1', 1, " Department   Employee             PR num  Reg hrs  OT hrs  sick  vac   other",
       false},
      {3, '1', 2, "Department             Employee                        F/P         Last", false},
  };
  for (const Case& c : cases) {
    // Of these three lists the first needs the records unlocked; the other two must open with the
    // lock on.
    recordsLocked = c.needsUnlock ? 0 : 1;
    console.addKeys({c.option, kEsc, kEsc});
    dispatchCommand(c.menu);
    // The last wait is the menu's, after the first Esc has closed the list, so the list is seen
    // one wait earlier.
    const auto& inList = console.screensAtWaits()[console.screensAtWaits().size() - 2];
    EXPECT_EQ(inList[2], framed(c.column, c.heading)) << c.heading;
    // The frame and the marker are three bytes each in UTF-8, and Deli adds four.
    EXPECT_EQ(inList[4].substr(0, 3 + 3 + 4), "║√Deli") << c.heading;
    EXPECT_EQ(activeWindow().top, 3);
    EXPECT_EQ(activeWindow().bottom, 23);
  }
}

TEST_F(DispatcherTest, UnlockRecordsAsksForThePasswordAndUnlocks) {
  writeFileBytes("!!!", std::string("\x4d\x00", 2));  // the empty password
  console.addKeys({'1', key::kEnter, kEsc});
  dispatchCommand(1);
  // Wait 0 is the menu's, wait 1 the password prompt's.
  EXPECT_EQ(console.screensAtWaits()[1][22], framed(32, "Enter password."));
  EXPECT_EQ(recordsLocked, 0);
}
