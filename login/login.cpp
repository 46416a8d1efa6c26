#include "login/login.h"

#include <cstdio>

#include "access/hidden_password.h"
#include "access/infraction_log.h"
#include "access/password_file.h"
#include "access/save_failure_line.h"
#include "base/current_directory.h"
#include "console/backend.h"
#include "console/keys.h"
#include "console/screen.h"
#include "store/lists.h"
#include "store/record_files.h"
#include "store/record_lock.h"

namespace {

constexpr const char* kNotInstalled = "This copy has not been properly installed...\n";

// Started where there is no store, most likely: says so on standard error,
// below the message, which the teletype of the login has already shown.
void reportNoFirstPasswordFile() {
  std::fflush(stdout);
  std::fprintf(stderr,
               "payrota: no password file \"%s\" in %s: run kz there first, or start payrota "
               "in the store's directory\n",
               kFirstPasswordFile, currentDirectoryName().c_str());
  std::fflush(stderr);
}

}  // namespace

void login() {
  const StoredPassword first = readPasswordFile(kFirstPasswordFile);
  if (!first.found) {
    printText("%s", kNotInstalled);
    logInfraction(kInfractionNoFirstPassword);
    showCursor();
    reportNoFirstPasswordFile();
    endProgram(1, kNotInstalled);
  }
  printText("Enter Password.\n");
  char typed[kTypedPasswordSize];
  readHiddenPassword(typed);
  if (matchesStoredPassword(first, typed)) return;
  logInfraction(kInfractionWrongFirstPassword);
  showCursor();
  endProgram(2);
}

void unlockRecords() {
  const StoredPassword second = readPasswordFile(kSecondPasswordFile);
  if (!second.found) {
    printText("%s", kNotInstalled);
    logInfraction(kInfractionNoSecondPassword);
    // The program ends here; what was changed in this run is kept, and a
    // save that fails says so before the end.
    if (!saveRecords()) {
      setTextPosition(kSaveFailedRow, kSaveFailedColumn);
      printText("%s", kSaveFailedMessage);
      readKey();
    }
    showCursor();
    // The full screen goes away at the end: print the message again after.
    endProgram(1, kNotInstalled);
  }
  char typed[kTypedPasswordSize];
  readHiddenPassword(typed);
  if (matchesStoredPassword(second, typed))
    recordsLocked = 0;
  else
    logInfraction(kInfractionWrongSecondPassword);
}
