// The main program: payrota, no arguments, works on the current directory.
#include "access/scramble_setting.h"
#include "base/command_line.h"
#include "console/terminal.h"
#include "console/terminal_check.h"
#include "shell/program.h"

namespace {

constexpr const char* kUsage =
    "Usage: payrota [-h | --help | --version]\n"
    "Personnel, payroll and scheduling for a small store, at a terminal of at\n"
    "least 80 columns and 25 rows. Works on the files of the current directory:\n"
    "employee.dat, depart.dat, the password files ! and !!!, the log !! and the\n"
    "reports weekly.rpt, schedule.rpt and employee.rpt. Set the passwords with\n"
    "kz first. Esc in the Main Menu saves and ends; Ctrl-C ends without saving.\n"
    "Manual: man payrota, and PAYROTA.DOC in share/doc/payrota of the\n"
    "installation.\n";

}  // namespace

int main(int argc, char** argv) {
  // Runs before the terminal check, so the command line is looked at even where no full-screen
  // terminal is present.
  handleCommandLine(argc, argv, "payrota", kUsage);
  // The argument is evaluated first, so the terminal check precedes the installation; both must
  // come before runPayrota, which draws its screens.
  installTerminalBackend(requireFullScreenTerminal("payrota"));
  requireValidScrambleSetting();
  // When this returns, main ends without a return statement, which gives exit status 0.
  runPayrota();
}
