// The login and the record lock of the main program.
//
// login: reads "!"; without it prints "This copy has not been properly
// installed...\n", logs code 1, names the directory on standard error
// ("payrota: no password file "!" in DIR: run kz there first, or start
// payrota in the store's directory") and ends with status 1. Otherwise prints
// "Enter Password.\n", reads the hidden password and returns if it matches;
// else logs code 2 and ends with status 2.
//
// unlockRecords: reads "!!!"; without it prints the not-installed message,
// logs code 6, saves the records and ends with status 1 (the message stays
// readable after the full screen ends). Otherwise reads the hidden password:
// a match clears recordsLocked, a mismatch logs code 4. Prints nothing else.
#pragma once

void login();
void unlockRecords();
