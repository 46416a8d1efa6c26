/*
 * Models drives as pairs of strings and builds paths by joining root, directory and name with
 * slashes. This relies on root never ending in a slash and on directory being empty or starting
 * with one; setUpDrives establishes both, and driveRoot turns an empty root back into "/".
 */
#include "install/drives.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace {

// Indexed by drive number, so the order must stay A, B, C.
const char* const kRootVariables[kDriveCount] = {"PAYROTA_DRIVE_A", "PAYROTA_DRIVE_B",
                                                 "PAYROTA_DRIVE_C"};

std::string homeDirectory() {
  const char* home = std::getenv("HOME");
  // An empty HOME counts as unset; the user's password entry is tried next, then "/".
  if (home && *home) return home;
  const struct passwd* user = getpwuid(getuid());
  if (user && user->pw_dir && *user->pw_dir) return user->pw_dir;
  return "/";
}

std::string defaultRoot(int drive) {
  if (drive == 0) return "/mnt/a";
  if (drive == 1) return "/mnt/b";
  return homeDirectory();
}

bool isDirectory(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string currentPath(const Drive& drive) { return drive.root + drive.directory; }

}  // namespace

Drives setUpDrives() {
  Drives drives;
  for (int number = 0; number < kDriveCount; ++number) {
    const char* root = std::getenv(kRootVariables[number]);
    std::string& path = drives.drive[number].root;
    path = root && *root ? root : defaultRoot(number);
    // "/" and "dir/" would give "//pyr" and "dir//pyr": harmless, but keep
    // the paths tidy for messages and tests.
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    // The loop keeps the last character, so "/mnt/a//" is already "/mnt/a" but "/" still needs
    // emptying to give "/pyr".
    if (path == "/") path.clear();
  }
  return drives;
}

std::string driveRoot(const Drive& drive) { return drive.root.empty() ? "/" : drive.root; }

void changeToDriveRoot(Drive* drive) { drive->directory.clear(); }

bool changeDriveDirectory(Drive* drive, const std::string& name) {
  const std::string entered = drive->directory + "/" + name;
  // Tested before directory is assigned, so a failure changes nothing. stat follows links, so a
  // link to a directory can be entered.
  if (!isDirectory(drive->root + entered)) return false;
  drive->directory = entered;
  return true;
}

bool makeDriveDirectory(const Drive& drive, const std::string& name) {
  // mkdir makes only the last component, and the umask may narrow the mode.
  return ::mkdir((currentPath(drive) + "/" + name).c_str(), 0755) == 0;
}

std::string pathOnDrive(const Drive& drive, const std::string& fileName) {
  return currentPath(drive) + "/" + fileName;
}
