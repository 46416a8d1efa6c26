/*
 * Reads the record files as bytes and turns them into records, taking care that the two files come
 * from the same save. readRecordPair is the base of the readers that return lists: it uses the
 * files of a whole journal if there is one, and otherwise compares file identities before and
 * after its reads and tries again on a difference. Its callers then decide with readable and
 * requireFound what may be missing, and decode the bytes. streamRecordFile is a separate path for
 * one file that hands over records as they are read and relies on no save running meanwhile.
 */
#include "store/store_reader.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "base/read_open.h"
#include "store/record_files.h"
#include "store/save_journal.h"

namespace {

// How often a pair that changed while it was read is read again, and the
// pause between two tries: a save's renames take milliseconds.
constexpr int kPairTries = 200;
// With 200 tries this gives up after about one second of pauses.
constexpr auto kPauseBetweenTries = std::chrono::milliseconds(5);

// A record file is streamed in reads of this many bytes.
constexpr std::size_t kStreamBlockSize = 256 * 1024;
// Room for the piece carried from one block to the next; both record sizes, 190 and 60, are below
// it.
constexpr std::size_t kLargestStreamedRecord = 256;

// Which file a name leads to and how it was when looked at: a save
// replaces a file by a rename, so a new save gives a new identity.
struct FileIdentity {
  bool present = false;
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  struct timespec changed {};
};

// lstat describes a link itself, not its target. A failed lookup gives the all-zero identity, so a
// file missing both times counts as unchanged.
FileIdentity identityOf(const std::string& path) {
  struct stat info;
  if (::lstat(path.c_str(), &info) != 0) return FileIdentity{};
  return FileIdentity{true, info.st_dev, info.st_ino, info.st_size, info.st_ctim};
}

bool sameIdentity(const FileIdentity& a, const FileIdentity& b) {
  return a.present == b.present && a.device == b.device && a.inode == b.inode && a.size == b.size &&
         a.changed.tv_sec == b.changed.tv_sec && a.changed.tv_nsec == b.changed.tv_nsec;
}

// The two record files and the journal as they are now.
struct PairIdentity {
  FileIdentity employees, departments, journal;
};

PairIdentity pairIdentityOf(const std::string& directory) {
  return PairIdentity{identityOf(storePath(directory, kEmployeeFile)),
                      identityOf(storePath(directory, kDepartmentFile)),
                      identityOf(storePath(directory, kSaveJournal))};
}

// The journal is compared too, so a save that starts or ends during the reads is noticed even if
// neither record file differs.
bool samePair(const PairIdentity& a, const PairIdentity& b) {
  return sameIdentity(a.employees, b.employees) && sameIdentity(a.departments, b.departments) &&
         sameIdentity(a.journal, b.journal);
}

template <typename Record, typename Decode>
std::vector<Record> decodeRecords(const std::vector<uint8_t>& bytes, std::size_t size,
                                  Decode decode) {
  // The division drops a trailing piece: 400 bytes of 190-byte records give 2 records, and 20
  // bytes are left out.
  std::vector<Record> records(bytes.size() / size);
  for (std::size_t i = 0; i < records.size(); ++i) decode(bytes.data() + i * size, &records[i]);
  return records;
}

}  // namespace

std::string storePath(const std::string& directory, const char* name) {
  return storeFilePath(directory, name);
}

bool readStoreFile(const std::string& directory, const char* name, StoreFile& file,
                   std::string& why, LinkRule links, std::size_t limit) {
  // Starts from a blank result, so nothing of an earlier read stays in file.
  file = StoreFile{storePath(directory, name), false, {}, {}, false};
  if (readWholeFile(file.path, file.bytes, links, limit)) {
    file.found = true;
    return true;
  }
  if (errno == ENOENT) return true;
  // ELOOP also comes of a loop among the directories on the way.
  struct stat info;
  if (links == LinkRule::kRefuse && errno == ELOOP && ::lstat(file.path.c_str(), &info) == 0 &&
      S_ISLNK(info.st_mode)) {
    file.link = true;
    why = file.path + " is a symbolic link; skipped";
    return false;
  }
  why = "cannot read " + file.path + ": " +
        (errno == EINVAL ? "not a regular file" : std::strerror(errno));
  return false;
}

// unreadable is filled in by readRecordPair, not by readStoreFile, so this answer means something
// only for a file read as one of the pair.
bool readable(const StoreFile& file, std::string& why) {
  if (file.unreadable.empty()) return true;
  why = file.unreadable;
  return false;
}

bool requireFound(const StoreFile& file, std::string& why) {
  // A file that could not be read also has found false, so this comes first; otherwise it would be
  // reported as missing.
  if (!readable(file, why)) return false;
  if (file.found) return true;
  why = "cannot read " + file.path + ": " + std::strerror(ENOENT);
  return false;
}

// The pointer given to take is good only during that call, since the buffer is reused. On false,
// take may already have received records, which the caller has to deal with.
bool streamRecordFile(const std::string& directory, const char* name, std::size_t recordSize,
                      LinkRule links, const std::function<bool(const uint8_t*)>& take,
                      std::size_t* leftOver) {
  *leftOver = 0;
  JournalPair pending;
  if (findJournalPair(directory, pending, links)) {
    const bool employees = std::strcmp(name, kEmployeeFile) == 0;
    if (foundAt(employees ? pending.employeesAt : pending.departmentsAt)) {
      const std::vector<uint8_t>& bytes = employees ? pending.employees : pending.departments;
      for (std::size_t at = 0; at + recordSize <= bytes.size(); at += recordSize)
        if (!take(bytes.data() + at)) return false;
      *leftOver = bytes.size() % recordSize;
      return true;
    }
  }
  // A zero size would keep the loop below from advancing, and a larger one could carry over more
  // bytes than the buffer has room for.
  if (recordSize == 0 || recordSize > kLargestStreamedRecord) return false;
  const int fd = openForReading(storePath(directory, name).c_str(), nullptr, links);
  if (fd < 0) return false;
  // Whole blocks of the file, each read after the piece of a record that
  // the block before it ended in.
  uint8_t buffer[kLargestStreamedRecord + kStreamBlockSize];
  std::size_t held = 0;
  bool ok = true;
  for (;;) {
    // The new bytes go behind the held ones. With 190-byte records a full block of 262144 bytes
    // gives 1379 records and leaves 134 bytes, which the first 56 of the next block complete.
    const ssize_t got = ::read(fd, buffer + held, kStreamBlockSize);
    if (got == 0) break;
    // A read error (a directory of that name, a failing disk) is no file.
    if (got < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    held += static_cast<std::size_t>(got);
    std::size_t at = 0;
    for (; ok && at + recordSize <= held; at += recordSize) ok = take(buffer + at);
    if (!ok) break;
    // The piece left is shorter than a record, which keeps the next read within the buffer.
    std::memmove(buffer, buffer + at, held - at);
    held -= at;
  }
  if (ok) *leftOver = held;
  ::close(fd);
  return ok;
}

std::size_t leftOverBytes(const StoreFile& file, std::size_t recordSize) {
  return file.bytes.size() % recordSize;
}

std::vector<EmployeeRecord> decodeEmployees(const std::vector<uint8_t>& bytes) {
  return decodeRecords<EmployeeRecord>(bytes, kEmployeeRecordSize, decodeEmployee);
}

std::vector<DepartmentRecord> decodeDepartments(const std::vector<uint8_t>& bytes) {
  return decodeRecords<DepartmentRecord>(bytes, kDepartmentRecordSize, decodeDepartment);
}

// True means only that the two results belong together: either file may still be missing or
// unreadable, so callers check them afterwards.
bool readRecordPair(const std::string& directory, StoreFile& employees, StoreFile& departments,
                    std::string& why, const std::function<void()>& afterFirstFile, LinkRule links) {
  for (int attempt = 0; attempt < kPairTries; ++attempt) {
    if (attempt > 0) std::this_thread::sleep_for(kPauseBetweenTries);
    // Taken before the journal is looked for, so a change from that moment on is seen.
    const PairIdentity before = pairIdentityOf(directory);
    JournalPair pending;
    if (findJournalPair(directory, pending, links)) {
      // Found by size and checksum, wherever they are, the two files are
      // the journal's save; one not found means that save has moved on.
      if (!foundAt(pending.employeesAt) || !foundAt(pending.departmentsAt)) continue;
      const std::string employeePath = storePath(directory, kEmployeeFile);
      const std::string departmentPath = storePath(directory, kDepartmentFile);
      // The paths are those of the record files even when the bytes came from temporaries, so
      // messages name the usual files.
      employees = StoreFile{employeePath, true, std::move(pending.employees), {}, false};
      departments = StoreFile{departmentPath, true, std::move(pending.departments), {}, false};
      return true;
    }
    std::string employeesWhy, departmentsWhy;
    readStoreFile(directory, kEmployeeFile, employees, employeesWhy, links);
    if (afterFirstFile) afterFirstFile();
    readStoreFile(directory, kDepartmentFile, departments, departmentsWhy, links);
    // readStoreFile resets the whole StoreFile, so the reason is put in afterwards.
    employees.unreadable = employeesWhy;
    departments.unreadable = departmentsWhy;
    if (samePair(before, pairIdentityOf(directory))) return true;
  }
  why = "cannot read " + storePath(directory, kEmployeeFile) + " and " +
        storePath(directory, kDepartmentFile) + " as one save: they keep changing";
  return false;
}

bool readStoreRecords(const std::string& directory, StoreFile& employees, StoreFile& departments,
                      std::string& why) {
  return readRecordPair(directory, employees, departments, why) && requireFound(employees, why) &&
         readable(departments, why);
}

namespace {

// The warning of a record file that is not a whole number of records.
void warnLeftOver(const StoreFile& file, std::size_t recordSize,
                  std::vector<std::string>& warnings) {
  const std::size_t leftOver = leftOverBytes(file, recordSize);
  if (leftOver != 0)
    warnings.push_back(file.path + " ends in " + std::to_string(leftOver) +
                       (leftOver == 1 ? " byte that is" : " bytes that are") + " not a whole " +
                       std::to_string(recordSize) + "-byte record; left out");
}

}  // namespace

bool readEmployees(const std::string& directory, std::vector<EmployeeRecord>& employees,
                   std::string& why, std::vector<std::string>& warnings) {
  StoreFile file, departments;
  if (!readRecordPair(directory, file, departments, why) || !requireFound(file, why)) return false;
  if (departments.link) warnings.push_back(departments.unreadable);
  warnLeftOver(file, kEmployeeRecordSize, warnings);
  employees = decodeEmployees(file.bytes);
  return true;
}

bool readDepartments(const std::string& directory, std::vector<DepartmentRecord>& departments,
                     std::string& why, std::vector<std::string>& warnings) {
  StoreFile employees, file;
  // Only readability is asked for: a missing depart.dat has no bytes and decodes to an empty list.
  if (!readRecordPair(directory, employees, file, why) || !readable(file, why)) return false;
  if (employees.link) warnings.push_back(employees.unreadable);
  warnLeftOver(file, kDepartmentRecordSize, warnings);
  departments = decodeDepartments(file.bytes);
  return true;
}

bool readWeekRecords(const std::string& directory, std::vector<EmployeeRecord>& employees,
                     std::vector<DepartmentRecord>& departments, std::string& why,
                     std::vector<std::string>& warnings) {
  StoreFile employeeFile, departmentFile;
  // Both files are checked before anything is stored, so on false the lists and warnings are as
  // they were. A link in depart.dat's place fails here instead of adding a warning.
  if (!readRecordPair(directory, employeeFile, departmentFile, why) ||
      !requireFound(employeeFile, why) || !readable(departmentFile, why))
    return false;
  warnLeftOver(employeeFile, kEmployeeRecordSize, warnings);
  warnLeftOver(departmentFile, kDepartmentRecordSize, warnings);
  employees = decodeEmployees(employeeFile.bytes);
  departments = decodeDepartments(departmentFile.bytes);
  return true;
}
