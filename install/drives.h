// The installer's drives A, B and C on a system without drive letters.
//
// Each drive is a directory standing for its root: PAYROTA_DRIVE_A,
// PAYROTA_DRIVE_B and PAYROTA_DRIVE_C name them; unset or empty, C is the
// home directory and A and B are /mnt/a and /mnt/b. Each drive keeps its own
// current directory, a path below its root, starting at the root. Changing
// it is modelled here; the process never changes its own directory, so the
// installer stays in the directory it started from.
#pragma once

#include <string>

constexpr int kDriveCount = 3;  // drive numbers 0 (A), 1 (B), 2 (C)

struct Drive {
  std::string root;       // "" for the system's root directory
  std::string directory;  // the current directory below the root: "" or "/pyr"
};

struct Drives {
  Drive drive[kDriveCount];
};

// Reads the roots from the environment and puts every drive at its root.
Drives setUpDrives();
std::string driveRoot(const Drive& drive);

void changeToDriveRoot(Drive* drive);
// Enters the subdirectory of the drive's current directory; false, with
// the current directory unchanged, when it is not a directory.
bool changeDriveDirectory(Drive* drive, const std::string& name);
// Creates the directory in the drive's current directory; false when it
// cannot be made (an existing one included).
bool makeDriveDirectory(const Drive& drive, const std::string& name);
// A file name carrying only a drive: the file in that drive's current
// directory.
std::string pathOnDrive(const Drive& drive, const std::string& fileName);
