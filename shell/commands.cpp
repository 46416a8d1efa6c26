/*
 * Carries out the menu commands: prompts, guards and window switches are handled here, while the
 * browsers, report writers and record store do the work. List commands go through runBrowser and
 * reports through startReport. Two shared values steer the guards: a null currentEmployee means
 * there are no records, and recordsLocked, set by lockRecords, makes viewEditRecords refuse.
 */
#include "shell/commands.h"

#include <cstdio>

#include "access/infraction_log.h"
#include "access/save_failure_line.h"
#include "console/keys.h"
#include "console/screen.h"
#include "login/login.h"
#include "reports/employee_listing.h"
#include "reports/schedule_report.h"
#include "reports/weekly_report.h"
#include "screens/browser.h"
#include "screens/windows.h"
#include "store/lists.h"
#include "store/payroll.h"
#include "store/record_files.h"
#include "store/record_lock.h"

namespace {

bool isYes(int code) { return code == 'y' || code == 'Y'; }

void showNoRecords() {
  setTextPosition(22, 11);
  printText("No records are available for processing. Press any key...");
  readKey();
}

// Prints the list heading in the content window, runs the browser in the
// list window and sets the content window again.
void runBrowser(int headingColumn, const char* heading, void (*browse)()) {
  clearWindow();
  setTextPosition(1, headingColumn);
  printText("%s", heading);
  // The heading sits on screen row 3, above the list window's top at row 5, so clearing the list
  // window between pages leaves it standing.
  setTextWindow(kListWindow);
  browse();
  setTextWindow(kContentWindow);
}

// A report command: the report runs only with records to report, below its
// title and the name of the file it creates.
void startReport(int titleColumn, const char* title, const char* creating, void (*write)()) {
  // With no records this returns before write is called, so no report is started.
  if (!currentEmployee) {
    showNoRecords();
    return;
  }
  clearWindow();
  setTextPosition(2, titleColumn);
  printText("%s", title);
  setTextPosition(5, 2);
  printText("%s", creating);
  write();
}

}  // namespace

void unlockEmployeeRecords() {
  setTextPosition(22, 32);
  printText("Enter password.");
  unlockRecords();
}

void lockRecords() {
  // Tested before the lock is set below; the other way round, the message would always say the
  // records were locked already.
  if (recordsLocked) {
    setTextPosition(22, 13);
    printText("Employee Records are already locked.  Press any key...");
  } else {
    setTextPosition(22, 15);
    printText("Employee Records are now locked.  Press any key...");
  }
  readKey();
  recordsLocked = 1;
}

void viewEditRecords() {
  if (recordsLocked) {
    setTextPosition(22, 17);
    printText("Employee Records are locked.  Press any key...");
    // Logged before the wait, so the refusal is passed on even if the session ends at this prompt.
    logInfraction(kInfractionLockedRecords);
    readKey();
    return;
  }
  runBrowser(1, " Department            Employee                        base rate   pay roll #",
             browseStatistics);
}

void dailyHoursMaintenance() {
  runBrowser(1, " Department   Employee             PR num  Reg hrs  OT hrs  sick  vac   other",
             browseHours);
}

void generateWeeklyReport() {
  startReport(29, "Generate Weekly Report", "Creating text file `weekly.rpt'...",
              writeWeeklyReport);
}

void clearHourFields() {
  if (!currentEmployee) return;
  setTextPosition(21, 17);
  printText("Are you sure? (press `y' to clear hour fields)");
  // Any key but y or Y keeps the hours; the window is cleared either way, which takes the question
  // off the screen.
  if (isYes(readKey())) clearWeekHours();
  clearWindow();
}

void employeeSchedules() {
  runBrowser(2, "Department             Employee                        F/P         Last",
             browseSchedules);
}

void generateSchedule() {
  startReport(31, "Generate Schedule", "Creating text file `schedule.rpt'...", writeScheduleReport);
}

void generateEmployeeList() {
  startReport(27, "Generate Employee Listing", "Creating text file `employee.rpt'...",
              writeEmployeeListing);
}

void clearEmployeeSchedules() {
  setTextPosition(21, 18);
  printText("Are you sure? (press `y' to clear schedules)");
  // readKey stands first so that the question waits for its answer even with no records; with the
  // operands swapped, an empty list would return at once.
  if (!isYes(readKey()) || !currentEmployee) return;
  clearSchedules();
  // Reached only after a yes with records present; otherwise the file stays as it was.
  std::remove(kDepartmentFile);
}

void saveWithoutExit() {
  // Both outcomes share the readKey below, since showSaveFailure prints its line without waiting.
  if (saveRecords()) {
    setTextPosition(21, 15);
    printText("Employee records have been saved. Press any key...");
  } else {
    showSaveFailure();
  }
  readKey();
}

void showSaveFailure() {
  setTextPosition(kSaveFailedRow, kSaveFailedColumn);
  printText("%s", kSaveFailedMessage);
}
