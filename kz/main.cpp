/*
 * Starts the password utility in a fixed order: the command line is handled first, then the
 * terminal backend is installed and the scramble setting required, and only then does the password
 * dialogue run, its result going to endProgram as the exit status.
 */
#include "access/scramble_setting.h"
#include "base/command_line.h"
#include "console/backend.h"
#include "console/terminal.h"
#include "kz/password_utility.h"

namespace {

constexpr const char* kUsage =
    "Usage: kz [-h | --help | --version]\n"
    "Sets or changes the two passwords of the Payrota store in the current\n"
    "directory: the password files ! (starts payrota) and !!! (unlocks the\n"
    "employee statistics records). Asks each old password hidden (Enter alone\n"
    "when there is none yet), then the new one, at most 10 characters.\n"
    "Manual: man kz, and PAYROTA.DOC in share/doc/payrota of the installation.\n";

}  // namespace

int main(int argc, char** argv) {
  handleCommandLine(argc, argv, "kz", kUsage);
  installTerminalBackend();
  requireValidScrambleSetting();
  endProgram(runPasswordUtility());
}
