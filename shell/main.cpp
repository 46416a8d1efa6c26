// The main program: payrota, no arguments, works on the current directory.
#include "access/scramble_setting.h"
#include "console/terminal.h"
#include "console/terminal_check.h"
#include "shell/program.h"

int main() {
  requireFullScreenTerminal("payrota");
  installTerminalBackend();
  requireValidScrambleSetting();
  runPayrota();
}
