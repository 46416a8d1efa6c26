#include "install/installer.h"

#include <string>

#include "base/atomic_file.h"
#include "console/backend.h"
#include "console/keys.h"
#include "console/screen.h"
#include "install/drives.h"
#include "install/package_file.h"
#include "text/banner.h"

namespace {

constexpr const char* kInstallDirectory = "pyr";

void printIntroduction() {
  printText("               Install for `Payrota'  Version 1.0\n");
  printText("                    %s\n", kBannerLine);
  printText("             Payrota will now be installed in your system.\n");
  printText("          The original files will be left intact. If the Payrota is not\n");
  printText("          installed to your satisfaction after the completion of this\n");
  printText("          routine, simply rerun INSTALL.EXE.\n\n");
  printText("             Please type the letter of the drive you want Payrota\n");
  printText("          installed on...\n");
}

// The lower-case drive letter. An extended key is one key: its scan code
// is read with it and never taken for a letter (F7 to F9 give the codes of
// A to C).
char readDriveLetter() {
  for (;;) {
    int code = readKey();
    if (code == key::kExtended) {
      readKey();
      continue;
    }
    if (code == 'A' || code == 'B' || code == 'C') code += 32;
    if (code == 'a' || code == 'b' || code == 'c') return static_cast<char>(code);
  }
}

void printSuccess() {
  printText("\n             Payrota has been installed successfully.\n");
  printText("          The manual (\"PAYROTA.DOC\") may be printed with the command\n");
  printText("          \"COPY PAYROTA.DOC LPT1\" or by using the DOS PRINT command\n");
  printText("          \"PRINT PAYROTA.DOC\" from within the PYR directory.\n");
  printText("             The password encryption utility MUST be run first.\n");
  printText("          Simply type \"KZ\" from within the PYR directory. When\n");
  printText("          initially setting the passwords, press ENTER when prompted\n");
  printText("          for the `old' passwords.\n");
  printText("             Finally, type \"PAYROTA\" to run Payrota.\n\n");
}

// A member that has nowhere to go.
bool refuseMember(const PackageMember& member) {
  printText("             Cannot create \"%s\".\n", member.installedName);
  return false;
}

// Writes one member into the file at path as record files are written: to
// a temporary beside it, put in place only once whole, with the member's
// mode whatever the umask or the mode of the file it replaces. True when
// it is in place.
bool installMember(const PackageMember& member, const std::string& path, const char* bytes,
                   std::uint64_t size) {
  AtomicFile target(path.c_str(), static_cast<int>(member.mode));
  if (!target.isOpen()) return refuseMember(member);
  printText("%s", member.creatingLine);
  return target.write(bytes, static_cast<std::size_t>(size)) && target.commit();
}

// Splits the checked package into the drive's current directory; true
// when every member was installed whole. A member that cannot be written
// leaves the others alone: each has its own place in the package.
bool installMembers(const std::string& package, const Drive& drive, bool inInstallDirectory,
                    const MemberSizes& sizes) {
  bool complete = true;
  std::uint64_t offset = 0;
  for (int i = 0; i < kMemberCount; ++i) {
    const PackageMember& member = kPackageMembers[i];
    const std::uint64_t size = sizes[static_cast<std::size_t>(i)];
    // A pyr that could not be entered gets nothing, nor does the drive's root.
    const bool written = inInstallDirectory
                             ? installMember(member, pathOnDrive(drive, member.installedName),
                                             package.data() + offset, size)
                             : refuseMember(member);
    if (!written) complete = false;
    offset += size;
  }
  return complete;
}

}  // namespace

bool runInstaller(const ReleaseMembers& members) {
  Drives drives = setUpDrives();
  consoleBackend().beginFullScreen();
  hideCursor();
  clearWholeScreen();
  printIntroduction();

  const char letter = readDriveLetter();
  printText("             Installing on drive %c:\n\n", letter);
  Drive& drive = drives.drive[letter - 'a'];

  // The chosen drive's current directory becomes pyr; the installer itself
  // stays in the directory it started from, where the package is.
  printText("             Creating the PYR directory.\n");
  changeToDriveRoot(&drive);
  makeDriveDirectory(drive, kInstallDirectory);  // an existing one is fine
  const bool inInstallDirectory = changeDriveDirectory(&drive, kInstallDirectory);

  bool installed = false;
  std::string package;
  switch (readPackage(members, &package)) {
    case PackageState::kMissing:
      printText("             The Payrota files are not present in the current\n");
      printText("          directory. The Payrota cannot be installed.\n\n");
      break;
    case PackageState::kDamaged:
      printText("             The package file is damaged. The Payrota cannot be\n");
      printText("          installed.\n\n");
      break;
    case PackageState::kIntact:
      installed = installMembers(package, drive, inInstallDirectory, members.sizes);
      if (installed)
        printSuccess();
      else
        printText("\n             Payrota could not be installed completely.\n\n");
      break;
  }

  printText("             Press any key to continue...\n");
  readKey();
  clearWholeScreen();
  showCursor();
  return installed;
}
