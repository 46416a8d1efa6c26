#include "tool/store_archive.h"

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
  syncDirectory(directoryOf(parent));
  return true;
}

void removeArchive(const std::string& target, const std::vector<ArchivedFile>& written) {
  for (const ArchivedFile& file : written) ::unlink(inDirectory(target, file.name).c_str());
  ::rmdir(target.c_str());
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

bool archiveStore(const std::string& store, const std::string& target, bool makeParent,
                  std::vector<ArchivedFile>& archived, std::string& why) {
  std::vector<ArchivedFile> found;
  std::vector<StoreFile> files;
  // The record files first, as the pair of one save.
  StoreFile employees, departments;
  if (!readRecordPair(store, employees, departments, why) || !requireFound(employees, why) ||
      !readable(departments, why))
    return false;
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
  if (!makeNewDirectory(target, why)) return false;
  std::vector<ArchivedFile> written;
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::vector<uint8_t>& bytes = files[i].bytes;
    if (!writeNewFile(inDirectory(target, found[i].name), bytes.data(), bytes.size(), why)) {
      removeArchive(target, written);
      return false;
    }
    written.push_back(found[i]);
  }
  if (!syncDirectory(target)) {
    why = "cannot write " + target + ": " + std::strerror(errno);
    removeArchive(target, written);
    return false;
  }
  syncDirectory(directoryOf(target));
  archived = written;
  return true;
}
