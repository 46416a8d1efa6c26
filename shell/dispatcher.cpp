/*
 * Binds the main menu's table to runMenuChoice, which carries out the choice.
 */
#include "shell/dispatcher.h"

#include "shell/menus.h"

void dispatchCommand(int choice) { runMenuChoice(kMainMenu, choice); }
