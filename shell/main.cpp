// The main program: payrota, no arguments, works on the current directory.
#include "access/scramble_setting.h"
#include "console/terminal.h"
#include "shell/program.h"

int main() {
  installTerminalBackend();
  requireValidScrambleSetting();
  runPayrota();
}
