#include "kz/password_utility.h"

#include <string>

#include "access/hidden_password.h"
#include "access/infraction_log.h"
#include "access/password_file.h"
#include "console/backend.h"
#include "console/banner.h"
#include "console/screen.h"

bool checkOldPassword(const char* fileName) {
  const StoredPassword old = readPasswordFile(fileName);
  char typed[kTypedPasswordSize];
  readHiddenPassword(typed);
  if (!old.found) {
    // No password set yet: only the empty one may set it.
    if (typed[0] == 0) return true;
    logInfraction(kInfractionWrongOldPassword);
    return false;
  }
  if (matchesStoredPassword(old, typed)) return true;
  logInfraction(kInfractionWrongOldPassword);
  endProgram(2);
}

bool setNewPassword(const char* fileName) {
  std::string line;
  for (;;) {
    // The input ended before a new password came: stop without touching the
    // file, so no password is set that the user never typed.
    if (!consoleBackend().readInputLine(&line)) endProgram(1);
    if (line.size() <= static_cast<std::size_t>(kPasswordLimit)) break;
    printText("Passwords are limited to 10 characters.\n");
  }
  return writePasswordFile(fileName, line.c_str());
}

int runPasswordUtility() {
  bool allWritten = true;
  printText("Payrota Password Utility\n%s\n\n", kBannerLine);
  printText("Enter Old 1st Password.\n");
  if (checkOldPassword(kFirstPasswordFile)) {
    printText("Enter New 1st Password.\n");
    allWritten = setNewPassword(kFirstPasswordFile);
  }
  printText("Enter Old 2nd Password.\n");
  if (checkOldPassword(kSecondPasswordFile)) {
    printText("Enter New 2nd Password.\n");
    allWritten = setNewPassword(kSecondPasswordFile) && allWritten;
  }
  return allWritten ? 0 : 1;
}
