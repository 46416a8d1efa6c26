// The installer: install, no arguments, run from the directory that holds
// "payrota.the". The member sizes are those of the programs and the manual
// of this build, written into a generated header by the build.
#include "console/backend.h"
#include "console/terminal.h"
#include "console/terminal_check.h"
#include "install/built_member_sizes.h"
#include "install/installer.h"

int main() {
  requireFullScreenTerminal("install");
  installTerminalBackend();
  runInstaller(kBuiltMemberSizes);
  endProgram(0);
}
