// The command dispatcher: carries out a main-menu choice (shell/menus.h).
// Choices 1 to 3 run their sub-menu until Esc, carrying out each of its
// commands; 4 saves the records. Any other choice returns at once. The
// content window is active on entry and on return.
#pragma once

void dispatchCommand(int choice);
