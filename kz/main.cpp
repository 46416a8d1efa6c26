#include "access/scramble_setting.h"
#include "console/backend.h"
#include "console/terminal.h"
#include "kz/password_utility.h"

int main() {
  installTerminalBackend();
  requireValidScrambleSetting();
  endProgram(runPasswordUtility());
}
