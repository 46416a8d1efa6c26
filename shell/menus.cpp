#include "shell/menus.h"

#include "console/keys.h"
#include "console/screen.h"

namespace {

constexpr int kOptionColumn = 28;

struct Menu {
  const char* title;
  int titleColumn;
  int options;                // option keys "1" to this number
  const char* lines[5];       // option lines from row 7 on, null-terminated
};

int runMenu(const Menu& menu) {
  clearWindow();
  setTextPosition(5, menu.titleColumn);
  printText("%s", menu.title);
  for (int i = 0; i < 5 && menu.lines[i]; ++i) {
    setTextPosition(7 + i, kOptionColumn);
    printText("%s", menu.lines[i]);
  }
  for (;;) {
    const int code = readKey();
    if (code == key::kEscape) return 0;
    if (code >= '1' && code < '1' + menu.options) return code - '0';
  }
}

}  // namespace

int mainMenu() {
  static const Menu menu{"Main Menu", 35, 4,
                         {"1) Employee Statistics", "2) Hours and Payroll", "3) Scheduler",
                          "4) Save Records without Exit", "ESC) Save Records and Exit"}};
  return runMenu(menu);
}

int employeeStatisticsMenu() {
  static const Menu menu{"Employee Statistics", 30, 3,
                         {"1) Unlock Records", "2) Lock Records", "3) View/Edit Records",
                          "ESC) Main Menu", nullptr}};
  return runMenu(menu);
}

int hoursAndPayrollMenu() {
  static const Menu menu{"Hours and Payroll", 31, 3,
                         {"1) Daily Hours Maintenance", "2) Generate Weekly Report",
                          "3) Clear Hour Fields", "ESC) Main Menu", nullptr}};
  return runMenu(menu);
}

int schedulerMenu() {
  static const Menu menu{"Scheduler", 35, 4,
                         {"1) Employee Schedules", "2) Generate Schedule",
                          "3) Generate Employee List", "4) Clear Employee Schedules",
                          "ESC) Main Menu"}};
  return runMenu(menu);
}
