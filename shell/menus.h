// The four menus of the main program, each one table of its option lines
// and their commands (shell/menu_table.h, shell/commands.h). The main
// menu's options 1 to 3 run a sub-menu until Esc, its option 4 saves; Esc
// in a sub-menu returns to the main menu, Esc in the main menu is left to
// the main loop, which saves and ends.
#pragma once

#include "shell/menu_table.h"

extern const MenuTable kMainMenu;
extern const MenuTable kEmployeeStatisticsMenu;
extern const MenuTable kHoursAndPayrollMenu;
extern const MenuTable kSchedulerMenu;

// Each paints its menu and returns 0 for Esc, else the option's number.
int mainMenu();
int employeeStatisticsMenu();
int hoursAndPayrollMenu();
int schedulerMenu();
