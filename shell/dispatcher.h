// The command dispatcher: runs the sub-menu of a main-menu choice (1 to 3)
// until Esc and carries out each of its commands, or saves the records for
// choice 4. Any other choice returns at once. The content window is active
// on entry and on return.
#pragma once

void dispatchCommand(int choice);

// Prints the save-failure line at (21, 15) of the content window; the
// caller waits for the key.
void showSaveFailure();
