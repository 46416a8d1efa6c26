/*
 * Drives the four shell menus with scripted keys and compares the painted window and the returned
 * option with a table of expected values. The first two tests walk that table through the
 * fixture's console and content window. Keys must be queued before a menu is called, since the
 * menu reads them while it runs. The last test inspects the menu tables directly, without a
 * screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/keys.h"
#include "shell/menu_table.h"
#include "shell/menus.h"
#include "tests/shell/shell_helpers.h"

namespace {

struct MenuCase {
  const char* name;
  int (*menu)();
  const char* title;
  // 1-based window column that centres the title in 78 columns: "Main Menu" has 9 characters, so
  // column 35 leaves 34 blanks before it and 35 after.
  int titleColumn;
  std::vector<std::string> options;  // from row 7 at column 28
  // Highest digit the menu accepts; one less than the number of option lines, because Esc returns
  // 0 instead.
  int lastOption;
};

const MenuCase kMenus[] = {
    {"main",
     mainMenu,
     "Main Menu",
     35,
     {"1) Employee Statistics", "2) Hours and Payroll", "3) Scheduler",
      "4) Save Records without Exit", "ESC) Save Records and Exit"},
     4},
    {"statistics",
     employeeStatisticsMenu,
     "Employee Statistics",
     30,
     {"1) Unlock Records", "2) Lock Records", "3) View/Edit Records", "ESC) Main Menu"},
     3},
    {"hours",
     hoursAndPayrollMenu,
     "Hours and Payroll",
     31,
     {"1) Daily Hours Maintenance", "2) Generate Weekly Report", "3) Clear Hour Fields",
      "ESC) Main Menu"},
     3},
    {"scheduler",
     schedulerMenu,
     "Scheduler",
     35,
     {"1) Employee Schedules", "2) Generate Schedule", "3) Generate Employee List",
      "4) Clear Employee Schedules", "ESC) Main Menu"},
     4},
};

using MenusTest = ShellTest;

}  // namespace

TEST_F(MenusTest, PaintTitleAndOptionsAtTheirPlaces) {
  for (const MenuCase& m : kMenus) {
    // Gives the menu something to clear; the row 1 check below spans these 13 characters.
    printText("leftover text");
    console.addKeys({key::kEscape});
    EXPECT_EQ(m.menu(), 0) << m.name;
    const std::string title = m.title;
    EXPECT_EQ(windowText(5, m.titleColumn, static_cast<int>(title.size())), title) << m.name;
    EXPECT_EQ(windowText(5, 1, m.titleColumn - 1), std::string(m.titleColumn - 1, ' '));
    for (std::size_t i = 0; i < m.options.size(); ++i) {
      const int r = 7 + static_cast<int>(i);
      EXPECT_EQ(windowText(r, 28, static_cast<int>(m.options[i].size())), m.options[i]) << m.name;
      EXPECT_EQ(windowText(r, 1, 27), std::string(27, ' '));
    }
    EXPECT_EQ(windowText(1, 1, 13), std::string(13, ' ')) << "window cleared first";
  }
}

TEST_F(MenusTest, TakeOnlyTheirOwnKeys) {
  for (const MenuCase& m : kMenus) {
    for (int option = 1; option <= m.lastOption; ++option) {
      // Keys that are not this menu's options change nothing.
      console.addKeys({'0', '5', '9', 'a', 'Q', key::kEnter, key::kExtended, key::kUp,
                       key::kExtended, key::kDown, ' '});
      // In a four-option menu '4' would return at once, so it counts as a stray key only here.
      if (m.lastOption == 3) console.addKeys({'4'});
      console.addKeys({'0' + option});
      EXPECT_EQ(m.menu(), option) << m.name;
      // An empty queue shows that the stray keys were consumed and not left for the next menu.
      EXPECT_EQ(console.keysLeft(), 0u);
    }
  }
}

// Each option line names the key of its row, the keys run from 1 without a
// gap, and the Esc line, which has no command, comes last: a row whose line
// and key disagree would show one option and carry out another.
TEST(MenuTablesTest, EachLineNamesItsRowsKey) {
  for (const MenuTable* menu :
       {&kMainMenu, &kEmployeeStatisticsMenu, &kHoursAndPayrollMenu, &kSchedulerMenu}) {
    // Stops the test here, because back() on an empty list is undefined.
    ASSERT_FALSE(menu->rows.empty()) << menu->title;
    const MenuRow& escape = menu->rows.back();
    EXPECT_EQ(escape.key, key::kEscape) << menu->title;
    // Searching backwards from position 0 can match only at the start, making this a prefix test.
    EXPECT_EQ(std::string(escape.label).rfind("ESC) ", 0), 0u) << menu->title;
    EXPECT_EQ(escape.action, nullptr) << menu->title;
    // Stops before the Esc row; index 0 must carry '1', index 3 '4'.
    for (std::size_t i = 0; i + 1 < menu->rows.size(); ++i) {
      const MenuRow& row = menu->rows[i];
      EXPECT_EQ(row.key, '1' + static_cast<int>(i)) << row.label;
      const std::string named = {static_cast<char>(row.key), ')', ' '};
      EXPECT_EQ(std::string(row.label).substr(0, 3), named);
      EXPECT_NE(row.action, nullptr) << row.label;
    }
  }
}
