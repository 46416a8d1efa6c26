/*
 * Paints a menu from its table, waits for a key the table knows and runs the command behind it.
 * showMenu hands back only a number, from which runMenuChoice looks the row up again.
 */
#include "shell/menu_table.h"

#include "console/keys.h"
#include "console/screen.h"

namespace {

constexpr int kTitleRow = 5;
constexpr int kFirstOptionRow = 7;
constexpr int kOptionColumn = 28;

const MenuRow* rowWithKey(const MenuTable& menu, int code) {
  for (const MenuRow& row : menu.rows)
    if (row.key == code) return &row;
  return nullptr;
}

bool isDigitKey(int code) { return code >= '1' && code <= '9'; }

}  // namespace

int showMenu(const MenuTable& menu) {
  clearWindow();
  setTextPosition(kTitleRow, menu.titleColumn);
  printText("%s", menu.title);
  int row = kFirstOptionRow;
  for (const MenuRow& option : menu.rows) {
    setTextPosition(row++, kOptionColumn);
    printText("%s", option.label);
  }
  for (;;) {
    const int code = readKey();
    if (code == key::kEscape) return 0;
    // The digit test keeps the subtraction in range: '3' gives 3, while a row keyed by anything
    // else is never returned as a choice.
    if (isDigitKey(code) && rowWithKey(menu, code)) return code - '0';
  }
}

bool runMenuChoice(const MenuTable& menu, int choice) {
  if (choice < 1 || choice > 9) return false;
  const MenuRow* row = rowWithKey(menu, '0' + choice);
  if (!row || !row->action) return false;
  row->action();
  return true;
}

void runMenuUntilEscape(const MenuTable& menu) {
  for (int choice = showMenu(menu); choice != 0; choice = showMenu(menu))
    runMenuChoice(menu, choice);
}
