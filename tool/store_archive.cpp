#include "tool/store_archive.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "base/atomic_file.h"
#include "base/held_signals.h"
#include "store/record_files.h"
#include "store/store_reader.h"
#include "tool/output_files.h"

namespace {

// The store's files an archive keeps, in the order they are copied.
constexpr const char* kArchivedNames[] = {kEmployeeFile, kDepartmentFile, "weekly.rpt",
                                          "schedule.rpt", "employee.rpt"};

std::string inDirectory(const std::string& directory, const std::string& name) {
  return directory.back() == '/' ? directory + name : directory + "/" + name;
}

// Makes the folder that holds target unless it is there already.
bool makeParentIfMissing(const std::string& target, std::string& why) {
  const std::string parent = directoryOf(target);
  struct stat info;
  if (::stat(parent.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return true;
  if (!makeNewDirectory(parent, why)) return false;
  syncDirectoryOf(parent.c_str());
  return true;
}

// The path without trailing slashes, so that it names the directory
// itself ("/" stays).
std::string withoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// Removes a temporary archive directory: only this run writes into it, so
// it holds nothing but copies of the archived names.
void removeBuilding(const std::string& building) {
  for (const char* name : kArchivedNames) ::unlink(inDirectory(building, name).c_str());
  ::rmdir(building.c_str());
}

// Renames the whole directory to target, which must not exist; rename(2)
// alone would replace an empty directory of that name.
bool renameToFreeName(const std::string& from, const std::string& target, std::string& why) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
    return true;
  if (errno == EINVAL || errno == ENOSYS) {
    // A file system without RENAME_NOREPLACE: look first, then rename.
    if (!nothingNamed(target, why)) return false;
    if (::rename(from.c_str(), target.c_str()) == 0) return true;
  }
  if (errno == EEXIST || errno == ENOTEMPTY)
    why = target + " exists already";
  else
    why = "cannot make " + target + ": " + std::strerror(errno);
  return false;
}

// Writes the copies into building and flushes them and the directory.
bool writeCopies(const std::string& building, const std::string& target,
                 const std::vector<ArchivedFile>& found, const std::vector<StoreFile>& files,
                 std::string& why) {
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::vector<uint8_t>& bytes = files[i].bytes;
    if (!writeNewFile(inDirectory(building, found[i].name), bytes.data(), bytes.size(), why)) {
      why = "cannot write " + inDirectory(target, found[i].name) + ": " + std::strerror(errno);
      return false;
    }
  }
  if (syncDirectory(building)) return true;
  why = "cannot write " + target + ": " + std::strerror(errno);
  return false;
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

bool archiveStore(const std::string& store, const std::string& asked, bool makeParent,
                  std::vector<ArchivedFile>& archived, std::string& why) {
  const std::string target = withoutTrailingSlashes(asked);
  std::vector<ArchivedFile> found;
  std::vector<StoreFile> files;
  // The record files first, as the pair of one save.
  StoreFile employees, departments;
  if (!readStoreRecords(store, employees, departments, why)) return false;
  for (const char* name : kArchivedNames) {
    StoreFile file;
    if (std::strcmp(name, kEmployeeFile) == 0)
      file = std::move(employees);
    else if (std::strcmp(name, kDepartmentFile) == 0)
      file = std::move(departments);
    else if (!readStoreFile(store, name, file, why))
      return false;
    if (!file.found) continue;
    found.push_back(ArchivedFile{name, file.bytes.size()});
    files.push_back(std::move(file));
  }

  HeldEndingSignals held;
  if (makeParent && !makeParentIfMissing(target, why)) return false;
  if (!nothingNamed(target, why)) return false;
  std::string building = target + ".tmp.XXXXXX";
  if (!::mkdtemp(building.data())) {
    why = "cannot make " + target + ": " + std::strerror(errno);
    return false;
  }
  if (!writeCopies(building, target, found, files, why) ||
      !renameToFreeName(building, target, why)) {
    removeBuilding(building);
    return false;
  }
  syncDirectoryOf(target.c_str());
  archived = found;
  return true;
}
