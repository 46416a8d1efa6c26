// The installer: on a cleared full screen it asks for a drive (A, B or C,
// any other key ignored), creates the directory pyr in that drive's root
// (install/drives.h) and splits "payrota.the" from the directory it was
// started in into PAYROTA.EXE, KZ.EXE (mode 0755) and PAYROTA.DOC (0644)
// there. The package is read and checked whole first (install/package_file.h):
// one that is not exactly the release's members, by size and by SHA-256
// digest, is damaged and nothing is written. Each member is written like a
// record file: to "<member>.tmp" beside it and renamed into place once
// whole, so a member that cannot be written whole leaves no truncated file
// under its name (a previous one stays), and a link in its place is
// replaced, never written through. Other files in pyr are left alone. It
// waits for a key at the end, clears the screen, shows the cursor and
// returns; the caller ends the program.
//
// Failures are told on screen and nothing is reported as installed that is
// not: a missing package; a damaged one; a target that cannot be created (a
// directory, FIFO or device in its place) or written, or a pyr that cannot
// be entered (the other members are still written, and the closing block
// says the installation is incomplete).
#pragma once

#include "install/package_members.h"

// True only when every member was written.
bool runInstaller(const ReleaseMembers& members);
