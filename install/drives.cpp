#include "install/drives.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace {

struct Drive {
  std::string root;
  std::string directory;  // below the root: "" or "/pyr"
};

Drive drives[kDriveCount];

const char* const kRootVariables[kDriveCount] = {"PAYROTA_DRIVE_A", "PAYROTA_DRIVE_B",
                                                 "PAYROTA_DRIVE_C"};

std::string homeDirectory() {
  const char* home = std::getenv("HOME");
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

std::string currentPath(int drive) { return drives[drive].root + drives[drive].directory; }

}  // namespace

void setUpDrives() {
  for (int drive = 0; drive < kDriveCount; ++drive) {
    const char* root = std::getenv(kRootVariables[drive]);
    drives[drive].root = root && *root ? root : defaultRoot(drive);
    // "/" and "dir/" would give "//pyr" and "dir//pyr": harmless, but keep
    // the paths tidy for messages and tests.
    while (drives[drive].root.size() > 1 && drives[drive].root.back() == '/')
      drives[drive].root.pop_back();
    if (drives[drive].root == "/") drives[drive].root.clear();
    drives[drive].directory.clear();
  }
}

std::string driveRoot(int drive) {
  return drives[drive].root.empty() ? "/" : drives[drive].root;
}

void changeToDriveRoot(int drive) { drives[drive].directory.clear(); }

bool changeDriveDirectory(int drive, const std::string& name) {
  const std::string entered = drives[drive].directory + "/" + name;
  if (!isDirectory(drives[drive].root + entered)) return false;
  drives[drive].directory = entered;
  return true;
}

bool makeDriveDirectory(int drive, const std::string& name) {
  return ::mkdir((currentPath(drive) + "/" + name).c_str(), 0755) == 0;
}

std::string pathOnDrive(int drive, const std::string& fileName) {
  return currentPath(drive) + "/" + fileName;
}
