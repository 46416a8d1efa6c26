// The commands of the menus (shell/menus.h), each carried out in the
// content window, which is active before and after. A command's messages
// stay on screen until the next key: the menu shown again clears them.
#pragma once

// Employee Statistics. Unlock asks for the second password (access/login.h);
// Lock sets the lock, saying whether it was set already; View/Edit opens
// the statistics list, or is refused and logged while the records are
// locked.
void unlockEmployeeRecords();
void lockRecords();
void viewEditRecords();

// Hours and Payroll. Clear Hour Fields asks only when there are records and
// clears the five hour fields of all of them on "y" or "Y".
void dailyHoursMaintenance();
void generateWeeklyReport();
void clearHourFields();

// Scheduler. The reports run only with records and otherwise say there is
// nothing to process. Clear Employee Schedules always asks; with records,
// "y" or "Y" clears every shift and change date, discards the department
// list and deletes depart.dat.
void employeeSchedules();
void generateSchedule();
void generateEmployeeList();
void clearEmployeeSchedules();

// Save Records without Exit: saves and says whether that worked, then
// waits for a key.
void saveWithoutExit();

// Prints the save-failure line at (21, 15) of the content window; the
// caller waits for the key.
void showSaveFailure();
