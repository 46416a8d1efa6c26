#include "store/record_files.h"

#include <cstdio>
#include <new>

#include "base/atomic_file.h"
#include "base/held_signals.h"
#include "base/read_open.h"
#include "store/lists.h"
#include "store/records.h"

namespace {

constexpr std::size_t kLargestRecord =
    kEmployeeRecordSize > kDepartmentRecordSize ? kEmployeeRecordSize : kDepartmentRecordSize;

// Reads whole records from the named file, handing each to take(bytes);
// a trailing piece shorter than a record is ignored. False when the file
// cannot be opened (a FIFO, device or directory of that name included) or
// read, or when take refuses a record (out of memory).
template <typename Take>
bool readRecords(const char* name, std::size_t recordSize, Take take) {
  std::FILE* file = openStreamForReading(name);
  if (!file) return false;
  unsigned char bytes[kLargestRecord];
  bool ok = true;
  while (std::fread(bytes, 1, recordSize, file) == recordSize) {
    if (!take(bytes)) {
      ok = false;
      break;
    }
  }
  // A read error (a directory of that name, a failing disk) is no file.
  if (std::ferror(file)) ok = false;
  std::fclose(file);
  return ok;
}

// Writes the list under cursor, rewound, first record to last, into the
// named file, record by record through the writer's buffer; the cursor
// ends on the last record.
template <typename Record, typename Encode>
bool writeList(const char* name, Record*& cursor, std::size_t recordSize, Encode encode) {
  while (cursor && cursor->prev) cursor = cursor->prev;
  AtomicFile file(name);
  unsigned char bytes[kLargestRecord];
  for (Record* r = cursor; r; r = r->next) {
    encode(*r, bytes);
    file.write(bytes, recordSize);
    cursor = r;
  }
  return file.commit();
}

// Makes a record from the bytes and appends it to its list; false when no
// record can be allocated.
template <typename Record, typename Decode, typename Append>
bool takeRecord(const unsigned char* bytes, Decode decode, Append append) {
  Record* record = new (std::nothrow) Record();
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
  const bool loaded = readRecords(kEmployeeFile, kEmployeeRecordSize, [](const unsigned char* bytes) {
    if (!takeRecord<EmployeeRecord>(bytes, decodeEmployee, appendEmployee)) return false;
    ++employeeCount;
    return true;
  });
  if (!loaded) discardEmployees();
  return loaded;
}

bool loadDepartments() {
  const bool loaded = readRecords(kDepartmentFile, kDepartmentRecordSize, [](const unsigned char* bytes) {
    return takeRecord<DepartmentRecord>(bytes, decodeDepartment, appendDepartment);
  });
  if (!loaded) releaseDepartments();
  return loaded;
}

bool saveRecords() {
  const HeldEndingSignals held;
  // The temporaries of an earlier save cut short go first, whichever file
  // is written now: at any moment at most one temporary exists.
  removeStaleTemporary(kEmployeeFile);
  removeStaleTemporary(kDepartmentFile);
  bool ok = true;
  if (currentEmployee || employeeListHeldRecords)
    ok = writeList(kEmployeeFile, currentEmployee, kEmployeeRecordSize, encodeEmployee);
  if (currentDepartment)
    ok = writeList(kDepartmentFile, currentDepartment, kDepartmentRecordSize, encodeDepartment) && ok;
  return ok;
}
