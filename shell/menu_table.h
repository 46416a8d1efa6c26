// A menu of the main program as one table: its title and one row per
// option line, each holding the option's key, the line shown for it and
// the command it carries out, so that a line and its command cannot drift
// apart. The last row is the Esc line, which leaves the menu and has no
// command of its own; what leaving means is the caller's (the sub-menus
// return to the main menu, the main menu saves and ends).
//
// A menu is painted in the active window: clearWindow, the title at row 5
// of its column, the rows' lines from row 7 on at column 28 in table order.
// Then keys are read until Esc or one of the rows' keys; every other key,
// "0" included, is ignored.
#pragma once

#include <span>

struct MenuRow {
  int key;            // '1' to '9', or key::kEscape for the line that leaves the menu
  const char* label;  // the whole option line, "1) Unlock Records"
  void (*action)();   // the command; null on the Esc row
};

struct MenuTable {
  const char* title;
  int titleColumn;
  std::span<const MenuRow> rows;
};

// Paints the menu and waits for its keys: 0 for Esc, otherwise the value
// of the chosen row's digit.
int showMenu(const MenuTable& menu);

// Carries out the command of the row whose key is the digit of choice;
// false, with nothing done, when no row of the menu has one.
bool runMenuChoice(const MenuTable& menu, int choice);

// Shows the menu and carries out each choice until Esc.
void runMenuUntilEscape(const MenuTable& menu);
