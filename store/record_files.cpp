#include "store/record_files.h"

#include <unistd.h>

#include <new>
#include <string>

#include "base/atomic_file.h"
#include "base/crc32.h"
#include "base/held_signals.h"
#include "store/damaged_copy.h"
#include "store/lists.h"
#include "store/record_pool.h"
#include "store/records.h"
#include "store/save_journal.h"
#include "store/store_reader.h"

namespace {

constexpr std::size_t kLargestRecord =
    kEmployeeRecordSize > kDepartmentRecordSize ? kEmployeeRecordSize : kDepartmentRecordSize;

// What the record files keep between a load and the saves after it.
struct RecordFilesState {
  // The last load of the file found bytes after its last whole record;
  // cleared once a save has kept a copy of the file (store/damaged_copy.h).
  bool employeeFileCutShort = false;
  bool departmentFileCutShort = false;
  // The file and the errno of the last failed save.
  SaveFailure lastFailure;
  // The start could not finish a save cut short, so the files were not
  // loaded; what stopped it.
  bool recoveryFailed = false;
  SaveFailure recoveryFailure;
};

RecordFilesState recordFiles;

// Hands each whole record of the named record file of the current
// directory to take(bytes), as the program loads it (store/store_reader.h):
// links are followed, a standing journal's file is the one read.
// *cutShort tells whether a piece shorter than a record followed them.
// False when the file is missing or cannot be read (a FIFO, device or
// directory of that name included), or when take refuses a record (out of
// memory).
template <typename Take>
bool readRecords(const char* name, std::size_t recordSize, bool* cutShort, Take take) {
  std::size_t leftOver = 0;
  const bool read = streamRecordFile("", name, recordSize, LinkRule::kFollow, take, &leftOver);
  *cutShort = read && leftOver > 0;
  return read;
}

// A save hands the file to the writer in pieces of at least this many
// bytes, whole records each, which go out as single writes.
constexpr std::size_t kSaveChunkSize = 256 * 1024;

// Streams the records from first on, through their next links, into the
// open file, in chunks of whole records of at least kSaveChunkSize bytes,
// and notes the size and checksum of what it wrote. Gives the last record.
template <typename Record, typename Encode>
Record* writeRecords(AtomicFile& file, Record* first, std::size_t recordSize, Encode encode,
                     JournalEntry* written) {
  unsigned char chunk[kSaveChunkSize + kLargestRecord];
  std::size_t used = 0;
  uint32_t crc = kCrc32Start;
  uint64_t size = 0;
  const auto writeChunk = [&] {
    file.write(chunk, used);
    crc = crc32Update(crc, chunk, used);
    size += used;
    used = 0;
  };
  Record* last = first;
  for (Record* r = first; r; r = r->next) {
    encode(*r, chunk + used);
    used += recordSize;
    last = r;
    if (used >= kSaveChunkSize) writeChunk();
  }
  if (used > 0) writeChunk();
  *written = JournalEntry{size, crc32Final(crc)};
  return last;
}

bool failed(const std::string& file, int error) {
  recordFiles.lastFailure = SaveFailure{file, error};
  return false;
}

// One record file of a save: its name, whether its list is written, and
// the load's note that it was cut short.
struct FileToSave {
  const char* name;
  bool written;
  bool& cutShort;
};

// Keeps the copy of a file cut short that this save replaces.
bool keepIfCutShort(const FileToSave& file) {
  if (!file.written || !file.cutShort) return true;
  if (!keepDamagedCopy(file.name)) return failed(std::string(file.name) + kDamagedSuffix, errno);
  file.cutShort = false;
  return true;
}

// Each list is written rewound, from its first record to its last, and its
// cursor ends on the last record. The employee list rewinds through its
// index.
void writeEmployees(AtomicFile& file, JournalEntry* written) {
  rewindEmployees();
  currentEmployee =
      writeRecords(file, currentEmployee, kEmployeeRecordSize, encodeEmployee, written);
}

void writeDepartments(AtomicFile& file, JournalEntry* written) {
  rewindDepartments();
  currentDepartment =
      writeRecords(file, currentDepartment, kDepartmentRecordSize, encodeDepartment, written);
}

// A save of one file alone: its rename is the whole change.
template <typename Write>
bool saveOneFile(const char* name, Write write) {
  AtomicFile file(name);
  JournalEntry written;
  write(file, &written);
  if (!file.commit()) return failed(name, file.error());
  // A journal still standing names a pair that is in place (its renames
  // were done, only their sync had failed); this file no longer matches it.
  if (::unlink(kSaveJournal) == 0) syncDirectoryOf(kSaveJournal);
  return true;
}

// Both files: both temporaries whole on disk, the journal naming them, the
// two renames, the directory synced, the journal removed. Until the journal
// stands a failure leaves the old pair; once it stands the pair it names
// is the store's, and a failure leaves it for finishInterruptedSave.
bool saveBothFiles() {
  SaveJournal journal;
  AtomicFile employees(kEmployeeFile);
  writeEmployees(employees, &journal.employees);
  if (!employees.closeWhole()) return failed(kEmployeeFile, employees.error());
  AtomicFile departments(kDepartmentFile);
  writeDepartments(departments, &journal.departments);
  if (!departments.closeWhole()) return failed(kDepartmentFile, departments.error());
  uint8_t bytes[kJournalSize];
  encodeJournal(journal, bytes);
  {
    AtomicFile file(kSaveJournal, 0600);
    if (!(file.write(bytes, sizeof bytes) && file.commit())) {
      // Renamed into place but not known to be on disk: it goes again.
      ::unlink(kSaveJournal);
      return failed(kSaveJournal, file.error());
    }
  }
  employees.keepOnBreak();
  departments.keepOnBreak();
  if (!employees.install()) {
    const int error = employees.error();
    ::unlink(kSaveJournal);
    return failed(kEmployeeFile, error);
  }
  if (!departments.install()) {
    departments.leaveInPlace();
    return failed(kDepartmentFile, departments.error());
  }
  if (!syncDirectoryOf(kEmployeeFile)) return failed(kEmployeeFile, errno);
  ::unlink(kSaveJournal);
  return true;
}

// Makes a record from the bytes and appends it to its list; false when no
// record can be allocated. Employee records come from the pool
// (store/record_pool.h); the few department records are made one by one,
// as the schedule editor makes them.
template <typename Record, typename Decode, typename Append>
bool takeRecord(Record* record, const unsigned char* bytes, Decode decode, Append append) {
  if (!record) return false;
  decode(bytes, record);
  append(record);
  return true;
}

}  // namespace

// A file that could not be read whole loads nothing: the list stays empty,
// so "Unable to load" is true and the next save leaves the file alone
// rather than replacing it with the part that was read.
bool loadEmployees() {
  const auto take = [](const unsigned char* bytes) {
    return takeRecord(takePooledEmployee(), bytes, decodeEmployee, appendEmployee);
  };
  const bool loaded =
      readRecords(kEmployeeFile, kEmployeeRecordSize, &recordFiles.employeeFileCutShort, take);
  if (!loaded) discardEmployees();
  return loaded;
}

bool loadDepartments() {
  const auto take = [](const unsigned char* bytes) {
    return takeRecord(new (std::nothrow) DepartmentRecord(), bytes, decodeDepartment,
                      appendDepartment);
  };
  const bool loaded = readRecords(kDepartmentFile, kDepartmentRecordSize,
                                  &recordFiles.departmentFileCutShort, take);
  if (!loaded) releaseDepartments();
  return loaded;
}

bool recoverBeforeLoading() {
  recordFiles.recoveryFailed = !finishInterruptedSave(&recordFiles.recoveryFailure);
  return !recordFiles.recoveryFailed;
}

bool saveRecords() {
  const HeldEndingSignals held;
  recordFiles.lastFailure = SaveFailure{};
  const FileToSave employees{kEmployeeFile, currentEmployee || employeeListHasHeldRecords(),
                             recordFiles.employeeFileCutShort};
  const FileToSave departments{kDepartmentFile, currentDepartment != nullptr,
                               recordFiles.departmentFileCutShort};
  // Nothing to write touches nothing, a journal left standing included.
  if (!employees.written && !departments.written) return true;
  if (recordFiles.recoveryFailed) {
    recordFiles.lastFailure = recordFiles.recoveryFailure;
    return false;
  }
  // A journal left by a save that could not finish: its pair is the
  // store's content until it is finished, so nothing is removed before.
  if (!finishInterruptedSave(&recordFiles.lastFailure)) return false;
  // The temporaries of an earlier save cut short go first, whichever file
  // is written now.
  removeStaleTemporary(kEmployeeFile);
  removeStaleTemporary(kDepartmentFile);
  if (!keepIfCutShort(employees) || !keepIfCutShort(departments)) return false;
  if (employees.written && departments.written) return saveBothFiles();
  if (employees.written) return saveOneFile(kEmployeeFile, writeEmployees);
  return saveOneFile(kDepartmentFile, writeDepartments);
}

SaveFailure lastSaveFailure() { return recordFiles.lastFailure; }

void forgetLoadedFiles() { recordFiles = RecordFilesState{}; }
