// Fuzz target: the installer's package "payrota.the" and the state of the
// chosen drive. Input: a control byte, three member sizes (one byte each),
// a change byte and the package bytes. The installer is given the digests
// of the package's members as they are in the input; a change byte n > 0
// then flips package byte n - 1 (when there is one) before it is written.
//
// Control byte: bits 0-1 the drive (0 A, 1 B, 2 C, 3 the F7 key, whose scan
// code is the code of "A", then "B"); bits 2-3 the drive's state (0 no pyr,
// 1 pyr is a file, 2 pyr holds a directory in place of the member of bits
// 4-5, 3 pyr holds old copies of every member); bit 6 makes the last
// member take the rest of the package; bit 7 lets files grow only to the
// size of the second member while the installer runs, as on a full drive.
//
// The installer must say exactly one of installed, incomplete and damaged,
// as the package and the drive allow, and return true only when it says
// installed. Every member it could write is whole under its name with its
// mode; one it could not create is not there, and a damaged package leaves
// every member as it was. A member the full drive cut short only has to be
// reported.
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "console/keys.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_console.h"
#include "fuzz/scratch_directory.h"
#include "install/drives.h"
#include "install/installer.h"
#include "install/package_file.h"
#include "install/package_members.h"

namespace {

const char* const kDriveDirectories[kDriveCount] = {"a", "b", "c"};
const char* const kDriveVariables[kDriveCount] = {"PAYROTA_DRIVE_A", "PAYROTA_DRIVE_B",
                                                  "PAYROTA_DRIVE_C"};

enum DriveState { kNoPyr, kPyrIsFile, kMemberIsDirectory, kOldMembers };

const char* const kInstalled = "Payrota has been installed successfully.";
const char* const kIncomplete = "Payrota could not be installed completely.";
const char* const kDamaged = "The package file is damaged.";

struct Case {
  int drive = 0;
  bool throughF7 = false;
  DriveState state = kNoPyr;
  int blockedMember = 0;
  ReleaseMembers members{};
  std::string package;
  bool changed = false;    // a byte of the package differs from its digest
  bool driveFull = false;  // files may grow to sizes[1] bytes only
};

Case readCase(const uint8_t* data, std::size_t size) {
  Case c;
  const uint8_t control = size > 0 ? data[0] : 0;
  c.drive = control & 3;
  c.throughF7 = c.drive == 3;
  if (c.throughF7) c.drive = 1;
  c.state = static_cast<DriveState>((control >> 2) & 3);
  c.blockedMember = ((control >> 4) & 3) % kMemberCount;
  MemberSizes& sizes = c.members.sizes;
  for (int i = 0; i < kMemberCount; ++i)
    sizes[static_cast<std::size_t>(i)] = 1u + i < size ? data[1 + i] : 0;
  const unsigned change = size > 4 ? data[4] : 0;
  const std::size_t header = size < 5 ? size : 5;
  c.package.assign(reinterpret_cast<const char*>(data) + header, size - header);
  c.driveFull = (control & 128) != 0;
  if (control & 64) {
    const std::uint64_t firstTwo = sizes[0] + sizes[1];
    sizes[2] = c.package.size() > firstTwo ? c.package.size() - firstTwo : 0;
  }
  // Digests of members that lie beyond the package's end are taken over
  // zeros; such a package is damaged by its size anyway.
  std::string padded = c.package;
  padded.resize(std::max<std::size_t>(padded.size(), sizes[0] + sizes[1] + sizes[2]));
  c.members.digests = memberDigests(padded, sizes);
  if (change > 0 && change - 1 < c.package.size()) {
    c.package[change - 1] = static_cast<char>(c.package[change - 1] ^ 1);
    c.changed = true;
  }
  return c;
}

bool isBlocked(const Case& c, int member) {
  return c.state == kPyrIsFile || (c.state == kMemberIsDirectory && member == c.blockedMember);
}

bool isCut(const Case& c, int member) {
  return c.driveFull && !isBlocked(c, member) &&
         c.members.sizes[static_cast<std::size_t>(member)] > c.members.sizes[1];
}

bool runWithinDriveSize(const Case& c) {
  struct rlimit saved;
  FUZZ_CHECK(getrlimit(RLIMIT_FSIZE, &saved) == 0, "cannot read the file size limit");
  if (c.driveFull) {
    struct rlimit full = saved;
    full.rlim_cur = c.members.sizes[1];
    FUZZ_CHECK(setrlimit(RLIMIT_FSIZE, &full) == 0, "cannot limit the file size");
  }
  bool installed = false;
  try {
    installed = runInstaller(c.members);
  } catch (const ScriptExhausted&) {
    setrlimit(RLIMIT_FSIZE, &saved);
    FUZZ_CHECK(false, "the installer asked for more keys than a drive and the last key");
  }
  setrlimit(RLIMIT_FSIZE, &saved);
  return installed;
}

std::string pyrOf(int drive) { return std::string(kDriveDirectories[drive]) + "/pyr"; }
std::string memberPath(int drive, int member) {
  return pyrOf(drive) + "/" + kPackageMembers[member].installedName;
}
std::string oldCopy(int member) {
  return std::string("old ") + kPackageMembers[member].installedName;
}

void clearDrives() {
  for (int drive = 0; drive < kDriveCount; ++drive) {
    for (int member = 0; member < kMemberCount; ++member)
      removeScratchEntry(memberPath(drive, member));
    removeScratchEntry(pyrOf(drive));
  }
}

void prepareDrive(const Case& c) {
  const std::string pyr = pyrOf(c.drive);
  if (c.state == kPyrIsFile) writeScratchFile(pyr, "not a directory");
  if (c.state == kMemberIsDirectory) {
    makeScratchDirectory(pyr);
    makeScratchDirectory(memberPath(c.drive, c.blockedMember));
  }
  if (c.state == kOldMembers) {
    makeScratchDirectory(pyr);
    for (int member = 0; member < kMemberCount; ++member)
      writeScratchFile(memberPath(c.drive, member), oldCopy(member));
  }
}

int permissions(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 ? static_cast<int>(info.st_mode & 0777) : -1;
}

// What each member must be after the run, given what the installer said.
void checkMembers(const Case& c, bool damaged) {
  std::uint64_t offset = 0;
  for (int member = 0; member < kMemberCount; ++member) {
    const std::string path = memberPath(c.drive, member);
    const std::uint64_t size = c.members.sizes[static_cast<std::size_t>(member)];
    std::string bytes;
    const bool isFile = readScratchFile(path, &bytes);
    if (isBlocked(c, member)) {
      FUZZ_CHECK(!isFile, "a member was written where it cannot be");
    } else if (damaged) {
      if (c.state == kOldMembers)
        FUZZ_CHECK(isFile && bytes == oldCopy(member), "a damaged package changed a member");
      else
        FUZZ_CHECK(!isFile, "a damaged package wrote a member");
    } else if (!isCut(c, member)) {
      FUZZ_CHECK(isFile && bytes == c.package.substr(offset, size), "a member is not whole");
      FUZZ_CHECK(permissions(path) == static_cast<int>(kPackageMembers[member].mode),
                 "a member has the wrong mode");
    }
    offset += size;
  }
  if (c.state == kPyrIsFile) FUZZ_CHECK(isRegularFile(pyrOf(c.drive)), "the file pyr was replaced");
  if (c.state == kMemberIsDirectory)
    FUZZ_CHECK(isDirectory(memberPath(c.drive, c.blockedMember)), "the blocking directory went");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static ScriptedBackend console;
  static const bool drivesReady = [] {
    enterScratchDirectory("installer");
    for (int drive = 0; drive < kDriveCount; ++drive) {
      makeScratchDirectory(kDriveDirectories[drive]);
      setenv(kDriveVariables[drive], (scratchDirectory() + "/" + kDriveDirectories[drive]).c_str(),
             1);
    }
    // A write beyond the file size limit fails instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    return true;
  }();
  (void)drivesReady;

  const Case c = readCase(data, size);
  clearDrives();
  prepareDrive(c);
  writeScratchFile(kPackageFile, c.package);

  startFuzzConsole(console, true);
  if (c.throughF7) console.addKeys({key::kExtended, key::kF1 + 6});
  console.addKeys({"abc"[c.drive], ' '});
  const bool installed = runWithinDriveSize(c);

  const std::string& output = console.output();
  const std::string drive = std::string("Installing on drive ") + "abc"[c.drive] + ":";
  FUZZ_CHECK(output.find(drive) != std::string::npos, "installed on another drive");
  for (int other = 0; other < kDriveCount; ++other)
    if (other != c.drive)
      FUZZ_CHECK(!isDirectory(pyrOf(other)) && !isRegularFile(pyrOf(other)),
                 "another drive was written");

  const MemberSizes& sizes = c.members.sizes;
  const bool damaged = sizes[0] + sizes[1] + sizes[2] != c.package.size() || c.changed;
  bool incomplete = false;
  for (int member = 0; member < kMemberCount; ++member)
    incomplete = incomplete || isBlocked(c, member) || isCut(c, member);
  const bool said[] = {output.find(kInstalled) != std::string::npos,
                       output.find(kIncomplete) != std::string::npos,
                       output.find(kDamaged) != std::string::npos};
  FUZZ_CHECK(said[0] == (!damaged && !incomplete), "success said wrongly");
  FUZZ_CHECK(said[1] == (!damaged && incomplete), "incomplete said wrongly");
  FUZZ_CHECK(said[2] == damaged, "damaged said wrongly");
  FUZZ_CHECK(installed == said[0], "the result is not what the screen said");
  checkMembers(c, damaged);
  return 0;
}
