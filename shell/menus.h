// The four menus of the main program. Each clears the active (content)
// window, prints its title and option lines, and reads keys until Esc or one
// of its own option keys: it returns 0 for Esc, else the option's number.
// Every other key, "0" included, is ignored.
#pragma once

int mainMenu();
int employeeStatisticsMenu();
int hoursAndPayrollMenu();
int schedulerMenu();
