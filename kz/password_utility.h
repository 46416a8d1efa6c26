// The password utility: sets or changes the first password ("!") and the
// second password ("!!!") of the main program, as a plain teletype.
//
// runPasswordUtility prints the title, the banner and an empty line, then
// for each password asks for the old one (hidden, key by key) and, when it
// is allowed, for the new one (an echoed line). It returns when both are
// done with the exit status the caller ends the program with: 0, or 1 when
// a password file could not be written ("Cannot redefine password." was
// printed; the other password is still asked for).
//
// checkOldPassword: without a file, only an empty password is allowed; a
// non-empty one logs code 5 and is refused (the run goes on). With a file,
// the typed password must match it; otherwise code 5 is logged and the
// program ends at once with status 2.
//
// setNewPassword reads lines until one of at most 10 characters comes (a
// longer one prints "Passwords are limited to 10 characters.\n") and writes
// it; false when the file could not be written. The end of the input ends
// the program with status 1, the file untouched.
#pragma once

int runPasswordUtility();
bool checkOldPassword(const char* fileName);
bool setNewPassword(const char* fileName);
