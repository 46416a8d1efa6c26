/*
 * Builds and checks the journal that ties two record files into one save, and completes or drops a
 * save that was cut short. finishInterruptedSave drives the recovery: findJournalPair reads and
 * decodes the journal, placeOf looks for each named file by its content, and the renames go ahead
 * only when both were found. The file names are not free data: an entry is accepted only if it
 * holds the name expected at its position. Recovery can be repeated after a failed rename, since a
 * file already renamed is recognised and skipped.
 */
#include "store/save_journal.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/atomic_file.h"
#include "base/crc32.h"
#include "base/fault_seam.h"
#include "base/read_open.h"
#include "store/coding.h"
#include "store/record_files.h"

namespace {

constexpr char kMagic[4] = {'P', 'R', 'J', '1'};
constexpr std::size_t kNameSize = 20;
constexpr std::size_t kEntrySize = 32;
constexpr std::size_t kEmployeeEntryAt = 4;
constexpr std::size_t kDepartmentEntryAt = kEmployeeEntryAt + kEntrySize;
constexpr std::size_t kChecksumAt = kDepartmentEntryAt + kEntrySize;
static_assert(kChecksumAt + 4 == kJournalSize);

std::string temporaryOf(const char* name) { return std::string(name) + kTemporarySuffix; }

// The field is zeroed first because getEntry compares all 20 bytes. The name with its suffix must
// fit in them: employee.dat.tmp takes 16 and leaves 4 zeros.
void putEntry(uint8_t* at, const char* file, const JournalEntry& entry) {
  const std::string name = temporaryOf(file);
  std::memset(at, 0, kNameSize);
  std::memcpy(at, name.data(), name.size());
  // A size of 5 GiB, 5368709120, is stored as low word 1073741824 and high word 1.
  putUint32(at + 20, static_cast<uint32_t>(entry.size));
  putUint32(at + 24, static_cast<uint32_t>(entry.size >> 32));
  putUint32(at + 28, entry.checksum);
}

bool getEntry(const uint8_t* at, const char* file, JournalEntry* entry) {
  uint8_t expected[kNameSize] = {};
  const std::string name = temporaryOf(file);
  std::memcpy(expected, name.data(), name.size());
  if (std::memcmp(at, expected, kNameSize) != 0) return false;
  entry->size = getUint32(at + 20) | (static_cast<uint64_t>(getUint32(at + 24)) << 32);
  entry->checksum = getUint32(at + 28);
  return true;
}

// A failed read that says nothing about where the file is: not "no such
// file", "a link" or "not a regular file".
bool failedToRead() { return errno != ENOENT && errno != ELOOP && errno != EINVAL; }

// Where the file of the entry is now, its bytes kept in bytes.
JournalFilePlace placeOf(const std::string& directory, const char* file, const JournalEntry& entry,
                         LinkRule links, std::vector<uint8_t>& bytes, int* readError) {
  // The temporary is tried first. If it is missing, a link or has other content, that is no error:
  // the save may have renamed it already, so the search goes on under the final name.
  if (readWholeFile(storeFilePath(directory, temporaryOf(file).c_str()), bytes,
                    LinkRule::kRefuse)) {
    if (matchesEntry(bytes, entry)) return JournalFilePlace::kTemporary;
  } else if (failedToRead()) {
    *readError = errno;
    bytes.clear();
    return JournalFilePlace::kUnreadable;
  }
  if (readWholeFile(storeFilePath(directory, file), bytes, links)) {
    if (matchesEntry(bytes, entry)) return JournalFilePlace::kRenamed;
  } else if (failedToRead()) {
    *readError = errno;
    bytes.clear();
    return JournalFilePlace::kUnreadable;
  }
  // The last read may have left the bytes of a file that did not match.
  bytes.clear();
  return JournalFilePlace::kNowhere;
}

// An error other than ENOENT counts as a journal being there, so that one that cannot be checked
// is not taken for none.
bool journalExists(const std::string& directory) {
  return ::access(storeFilePath(directory, kSaveJournal).c_str(), F_OK) == 0 || errno != ENOENT;
}

// Removes the journal, then the temporaries it names.
void abandonJournal() {
  ::unlink(kSaveJournal);
  removeStaleTemporary(kEmployeeFile);
  removeStaleTemporary(kDepartmentFile);
  syncDirectoryOf(kSaveJournal);
}

}  // namespace

void encodeJournal(const SaveJournal& journal, uint8_t* bytes) {
  std::memcpy(bytes, kMagic, sizeof kMagic);
  putEntry(bytes + kEmployeeEntryAt, kEmployeeFile, journal.employees);
  putEntry(bytes + kDepartmentEntryAt, kDepartmentFile, journal.departments);
  // Computed last, because it covers everything written above it.
  putUint32(bytes + kChecksumAt, crc32Of(bytes, kChecksumAt));
}

// The size is tested first so that the later reads stay within the bytes. On false, journal may
// already hold the employee entry.
bool decodeJournal(const uint8_t* bytes, std::size_t count, SaveJournal* journal) {
  return count == kJournalSize && std::memcmp(bytes, kMagic, sizeof kMagic) == 0 &&
         getUint32(bytes + kChecksumAt) == crc32Of(bytes, kChecksumAt) &&
         getEntry(bytes + kEmployeeEntryAt, kEmployeeFile, &journal->employees) &&
         getEntry(bytes + kDepartmentEntryAt, kDepartmentFile, &journal->departments);
}

std::string storeFilePath(const std::string& directory, const char* name) {
  if (directory.empty() || directory == ".") return name;
  if (directory.back() == '/') return directory + name;
  return directory + "/" + name;
}

bool matchesEntry(const std::vector<uint8_t>& bytes, const JournalEntry& entry) {
  return bytes.size() == entry.size && crc32Of(bytes.data(), bytes.size()) == entry.checksum;
}

bool findJournalPair(const std::string& directory, JournalPair& pair, LinkRule links) {
  // Clears the places, bytes and error of an earlier use, which a false return would otherwise
  // leave standing.
  pair = JournalPair{};
  std::vector<uint8_t> bytes;
  SaveJournal journal;
  if (!readWholeFile(storeFilePath(directory, kSaveJournal), bytes, links) ||
      !decodeJournal(bytes.data(), bytes.size(), &journal))
    return false;
  pair.employeesAt =
      placeOf(directory, kEmployeeFile, journal.employees, links, pair.employees, &pair.readError);
  pair.departmentsAt = placeOf(directory, kDepartmentFile, journal.departments, links,
                               pair.departments, &pair.readError);
  return true;
}

bool finishInterruptedSave(SaveFailure* failure) {
  if (!journalExists("")) return true;
  JournalPair pair;
  const bool whole = findJournalPair("", pair);
  // A file that could not be read may be the only copy of its half of the
  // save: nothing is removed or renamed until it can be.
  for (const auto& [file, place] : {std::pair{kEmployeeFile, pair.employeesAt},
                                    std::pair{kDepartmentFile, pair.departmentsAt}}) {
    if (whole && place == JournalFilePlace::kUnreadable) {
      *failure = SaveFailure{file, pair.readError};
      return false;
    }
  }
  // Renaming one file alone would join the new half of one save to the old half of another.
  if (!whole || !foundAt(pair.employeesAt) || !foundAt(pair.departmentsAt)) {
    abandonJournal();
    return true;
  }
  const struct {
    const char* file;
    JournalFilePlace place;
  } files[] = {{kEmployeeFile, pair.employeesAt}, {kDepartmentFile, pair.departmentsAt}};
  for (const auto& f : files) {
    // A file already under its own name was renamed before the interruption or by an earlier run.
    if (f.place != JournalFilePlace::kTemporary) continue;
    if (seamRename(temporaryOf(f.file).c_str(), f.file) != 0) {
      *failure = SaveFailure{f.file, errno};
      return false;
    }
  }
  // Until the renames are known to be on disk the journal stays: the next
  // start finds both files renamed and removes it then.
  if (!syncDirectoryOf(kSaveJournal)) return true;
  ::unlink(kSaveJournal);
  return true;
}
