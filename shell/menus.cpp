/*
 * Holds the menus as constant tables, with thin functions that show one and return the choice
 * without running it. The spans in the tables point at the row arrays, which have static storage
 * and so stay valid for the whole run. The sub-menu tables come before the main rows, whose
 * commands name them.
 */
#include "shell/menus.h"

#include "console/keys.h"
#include "shell/commands.h"

namespace {

constexpr MenuRow kEmployeeStatisticsRows[] = {
    {'1', "1) Unlock Records", unlockEmployeeRecords},
    {'2', "2) Lock Records", lockRecords},
    {'3', "3) View/Edit Records", viewEditRecords},
    {key::kEscape, "ESC) Main Menu", nullptr},
};

constexpr MenuRow kHoursAndPayrollRows[] = {
    {'1', "1) Daily Hours Maintenance", dailyHoursMaintenance},
    {'2', "2) Generate Weekly Report", generateWeeklyReport},
    {'3', "3) Clear Hour Fields", clearHourFields},
    {key::kEscape, "ESC) Main Menu", nullptr},
};

constexpr MenuRow kSchedulerRows[] = {
    {'1', "1) Employee Schedules", employeeSchedules},
    {'2', "2) Generate Schedule", generateSchedule},
    {'3', "3) Generate Employee List", generateEmployeeList},
    {'4', "4) Clear Employee Schedules", clearEmployeeSchedules},
    {key::kEscape, "ESC) Main Menu", nullptr},
};

}  // namespace

// The extern declarations in the header give these constants external linkage; constexpr alone
// would keep them private to this file.
constexpr MenuTable kEmployeeStatisticsMenu{"Employee Statistics", 30, kEmployeeStatisticsRows};
constexpr MenuTable kHoursAndPayrollMenu{"Hours and Payroll", 31, kHoursAndPayrollRows};
constexpr MenuTable kSchedulerMenu{"Scheduler", 35, kSchedulerRows};

namespace {

// A lambda without captures converts to the plain function pointer a row needs, and it can still
// name the sub-menu tables because they are not locals.
constexpr MenuRow kMainRows[] = {
    {'1', "1) Employee Statistics", [] { runMenuUntilEscape(kEmployeeStatisticsMenu); }},
    {'2', "2) Hours and Payroll", [] { runMenuUntilEscape(kHoursAndPayrollMenu); }},
    {'3', "3) Scheduler", [] { runMenuUntilEscape(kSchedulerMenu); }},
    {'4', "4) Save Records without Exit", saveWithoutExit},
    {key::kEscape, "ESC) Save Records and Exit", nullptr},
};

}  // namespace

constexpr MenuTable kMainMenu{"Main Menu", 35, kMainRows};

int mainMenu() { return showMenu(kMainMenu); }
int employeeStatisticsMenu() { return showMenu(kEmployeeStatisticsMenu); }
int hoursAndPayrollMenu() { return showMenu(kHoursAndPayrollMenu); }
int schedulerMenu() { return showMenu(kSchedulerMenu); }
