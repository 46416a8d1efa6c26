#include "tool/store_archive.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

#include "base/atomic_file.h"
#include "base/fault_seam.h"
#include "base/held_signals.h"
#include "base/read_open.h"
#include "store/record_files.h"
#include "store/store_reader.h"
#include "tool/output_files.h"

namespace {

// The store's files an archive keeps, in the order they are copied.
constexpr const char* kArchivedNames[] = {kEmployeeFile, kDepartmentFile, "weekly.rpt",
                                          "schedule.rpt", "employee.rpt"};

// The names a default archive tries: its own, then "-2" up to this number.
constexpr int kLastNumberedName = 999;

std::string inDirectory(const std::string& directory, const std::string& name) {
  return directory.back() == '/' ? directory + name : directory + "/" + name;
}

// Makes the folder that holds target unless it is there already; made
// tells whether this run made it.
bool makeParentIfMissing(const std::string& target, bool& made, std::string& why) {
  made = false;
  const std::string parent = directoryOf(target);
  struct stat info;
  if (::lstat(parent.c_str(), &info) != 0) {
    if (makeNewDirectory(parent, why)) {
      made = true;
      syncDirectoryOf(parent.c_str());
      return true;
    }
    // Another archive may have made it since the look.
    if (::lstat(parent.c_str(), &info) != 0) return false;
  }
  if (S_ISDIR(info.st_mode)) return true;
  why = parent +
        (S_ISLNK(info.st_mode) ? " is a symbolic link; not followed" : " is not a directory");
  return false;
}

// The path without trailing slashes, so that it names the directory
// itself ("/" stays).
std::string withoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// The template of the directory an archive is built in, beside target:
// "<target>.tmp.XXXXXX", its last part cut so that it is no longer than a
// name may be, as the target's own may be already.
std::string temporaryName(const std::string& target) {
  constexpr const char* kSuffix = ".tmp.XXXXXX";
  const std::size_t slash = target.rfind('/');
  const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  const std::size_t room = NAME_MAX - std::strlen(kSuffix);
  return target.substr(0, nameStart + std::min(target.size() - nameStart, room)) + kSuffix;
}

// Removes a temporary archive directory: only this run writes into it, so
// it holds nothing but copies of the archived names, whole or under their
// temporary names.
void removeBuilding(const std::string& building) {
  for (const char* name : kArchivedNames) {
    const std::string copy = inDirectory(building, name);
    ::unlink(copy.c_str());
    ::unlink((copy + kTemporarySuffix).c_str());
  }
  ::rmdir(building.c_str());
}

// Renames the whole directory to target, which must not exist; rename(2)
// alone would replace an empty directory of that name. 0, or the errno of
// the failure: EEXIST when something has that name.
int renameToFreeName(const std::string& from, const std::string& target) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
    return 0;
  if (errno == EINVAL || errno == ENOSYS) {
    // A file system without RENAME_NOREPLACE: look first, then rename.
    struct stat info;
    if (::lstat(target.c_str(), &info) == 0) return EEXIST;
    if (errno != ENOENT) return errno;
    if (::rename(from.c_str(), target.c_str()) == 0) return 0;
  }
  return errno == ENOTEMPTY ? EEXIST : errno;
}

// Gives the finished directory its name: target, or with kDefault the
// first of target, target-2, target-3 ... that is free, each claimed by a
// rename that fails on a name taken meanwhile.
bool claimName(const std::string& building, const std::string& target, ArchiveNaming naming,
               std::string& claimed, std::string& why) {
  const int last = naming == ArchiveNaming::kDefault ? kLastNumberedName : 1;
  for (int number = 1; number <= last; ++number) {
    const std::string name = number == 1 ? target : target + "-" + std::to_string(number);
    const int error = renameToFreeName(building, name);
    if (error == 0) {
      claimed = name;
      return true;
    }
    if (error != EEXIST) {
      why = "cannot make " + name + ": " + std::strerror(error);
      return false;
    }
  }
  why = last == 1
            ? target + " exists already"
            : target + " and its numbered names up to -" + std::to_string(last) + " exist already";
  return false;
}

// Writes one copy under its temporary name, flushed to disk, reads it back
// and compares it with the store's bytes, and only then gives it its own
// name: a copy that a full disk or a failing write cut short never has it.
bool writeCopy(const std::string& building, const std::string& target, const std::string& name,
               const std::vector<uint8_t>& bytes, std::string& why) {
  const std::string copy = inDirectory(building, name);
  const std::string partial = copy + kTemporarySuffix;
  const std::string shown = inDirectory(target, name);
  std::vector<uint8_t> written;
  if (!writeNewFile(partial, bytes.data(), bytes.size(), why) ||
      !readWholeFile(partial, written, LinkRule::kRefuse)) {
    why = "cannot write " + shown + ": " + std::strerror(errno);
    return false;
  }
  if (written != bytes) {
    why = "cannot write " + shown + ": the copy read back holds " + std::to_string(written.size()) +
          " bytes that are not the store's " + std::to_string(bytes.size());
    return false;
  }
  if (seamRename(partial.c_str(), copy.c_str()) == 0) return true;
  why = "cannot write " + shown + ": " + std::strerror(errno);
  return false;
}

// Writes the copies into building and flushes them and the directory.
bool writeCopies(const std::string& building, const std::string& target,
                 const std::vector<ArchivedFile>& found, const std::vector<StoreFile>& files,
                 std::string& why) {
  for (std::size_t i = 0; i < files.size(); ++i)
    if (!writeCopy(building, target, found[i].name, files[i].bytes, why)) return false;
  if (syncDirectory(building)) return true;
  why = "cannot write " + target + ": " + std::strerror(errno);
  return false;
}

// Reads what the archive copies: the record files as the pair of one
// save, then the reports. A link is left out with its warning.
bool readArchived(const std::string& store, std::vector<ArchivedFile>& found,
                  std::vector<StoreFile>& files, std::vector<std::string>& warnings,
                  std::string& why) {
  StoreFile employees, departments;
  if (!readRecordPair(store, employees, departments, why) || !requireFound(employees, why))
    return false;
  if (departments.link) {
    warnings.push_back(departments.unreadable);
    departments = StoreFile{};
  } else if (!readable(departments, why)) {
    return false;
  }
  for (const char* name : kArchivedNames) {
    StoreFile file;
    if (std::strcmp(name, kEmployeeFile) == 0) {
      file = std::move(employees);
    } else if (std::strcmp(name, kDepartmentFile) == 0) {
      file = std::move(departments);
    } else if (std::string problem; !readStoreFile(store, name, file, problem)) {
      if (!file.link) {
        why = problem;
        return false;
      }
      warnings.push_back(problem);
      continue;
    }
    if (!file.found) continue;
    found.push_back(ArchivedFile{name, file.bytes.size()});
    files.push_back(std::move(file));
  }
  return true;
}

}  // namespace

std::string defaultArchiveDirectory(const std::string& store, std::time_t now) {
  std::tm parts{};
  localtime_r(&now, &parts);
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02dT%02d-%02d-%02d", parts.tm_year + 1900,
                parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec);
  return storePath(store, "archive/") + stamp;
}

bool archiveStore(const std::string& store, const std::string& asked, ArchiveNaming naming,
                  ArchiveOutcome& outcome, std::string& why) {
  outcome = ArchiveOutcome{};
  const std::string target = withoutTrailingSlashes(asked);
  std::vector<ArchivedFile> found;
  std::vector<StoreFile> files;
  if (!readArchived(store, found, files, outcome.warnings, why)) return false;

  HeldEndingSignals held;
  bool madeParent = false;
  if (naming == ArchiveNaming::kDefault && !makeParentIfMissing(target, madeParent, why))
    return false;
  if (naming == ArchiveNaming::kExactly && !nothingNamed(target, why)) return false;
  std::string building = temporaryName(target);
  bool whole = false;
  if (!::mkdtemp(building.data())) {
    why = "cannot make " + target + ": " + std::strerror(errno);
  } else if (writeCopies(building, target, found, files, why) &&
             claimName(building, target, naming, outcome.directory, why)) {
    whole = true;
  } else {
    removeBuilding(building);
  }
  if (!whole) {
    // Only an empty folder goes: rmdir leaves one that another run uses.
    if (madeParent) ::rmdir(directoryOf(target).c_str());
    return false;
  }
  syncDirectoryOf(outcome.directory.c_str());
  outcome.files = found;
  return true;
}
