// The installer: install, no arguments, run from the directory that holds
// "payrota.the". The member sizes and digests are those of the programs
// and the manual of this build, written into a generated header by the
// build. Exit status 0 when every member was written, else 1.
#include "base/command_line.h"
#include "console/backend.h"
#include "console/terminal.h"
#include "console/terminal_check.h"
#include "install/built_members.h"
#include "install/installer.h"

namespace {

constexpr const char* kUsage =
    "Usage: install [-h | --help | --version]\n"
    "The Payrota installer. It reads payrota.the from the current directory,\n"
    "asks for drive A, B or C and puts PAYROTA.EXE, KZ.EXE and PAYROTA.DOC into\n"
    "the directory pyr at the root of that drive. The drives are the directories\n"
    "named by PAYROTA_DRIVE_A, PAYROTA_DRIVE_B and PAYROTA_DRIVE_C (unset: C is\n"
    "the home directory, A and B are /mnt/a and /mnt/b).\n"
    "Manual: PAYROTA.DOC, chapter 2.\n";

}  // namespace

int main(int argc, char** argv) {
  handleCommandLine(argc, argv, "install", kUsage);
  requireFullScreenTerminal("install");
  installTerminalBackend();
  endProgram(runInstaller(kBuiltMembers) ? 0 : 1);
}
