#include "store/record_files.h"

#include <cstdio>
#include <new>
#include <vector>

#include "store/atomic_file.h"
#include "store/lists.h"
#include "store/records.h"

namespace {

// Reads whole records from the named file, handing each to take(bytes);
// a trailing piece shorter than a record is ignored. False only when the
// file cannot be opened or read, or when take refuses a record (out of memory), in
// which case the records read so far are kept.
template <typename Take>
bool readRecords(const char* name, std::size_t recordSize, Take take) {
  std::FILE* file = std::fopen(name, "rb");
  if (!file) return false;
  std::vector<unsigned char> bytes(recordSize);
  bool ok = true;
  while (std::fread(bytes.data(), 1, recordSize, file) == recordSize) {
    if (!take(bytes.data())) {
      ok = false;
      break;
    }
  }
  // A read error (a directory of that name, a failing disk) is no file.
  if (std::ferror(file)) ok = false;
  std::fclose(file);
  return ok;
}

}  // namespace

bool loadEmployees() {
  return readRecords(kEmployeeFile, kEmployeeRecordSize, [](const unsigned char* bytes) {
    EmployeeRecord* record = new (std::nothrow) EmployeeRecord();
    if (!record) return false;
    decodeEmployee(bytes, record);
    appendEmployee(record);
    ++employeeCount;
    return true;
  });
}

bool loadDepartments() {
  return readRecords(kDepartmentFile, kDepartmentRecordSize, [](const unsigned char* bytes) {
    DepartmentRecord* record = new (std::nothrow) DepartmentRecord();
    if (!record) return false;
    decodeDepartment(bytes, record);
    appendDepartment(record);
    return true;
  });
}

bool saveRecords() {
  bool ok = true;
  if (currentEmployee || employeeListHeldRecords) {
    std::vector<unsigned char> bytes;
    rewindEmployees();
    for (EmployeeRecord* r = currentEmployee; r; r = r->next) {
      bytes.resize(bytes.size() + kEmployeeRecordSize);
      encodeEmployee(*r, bytes.data() + bytes.size() - kEmployeeRecordSize);
      currentEmployee = r;
    }
    ok = replaceFileAtomically(kEmployeeFile, bytes.data(), bytes.size()) && ok;
  }
  if (currentDepartment) {
    std::vector<unsigned char> bytes;
    rewindDepartments();
    for (DepartmentRecord* r = currentDepartment; r; r = r->next) {
      bytes.resize(bytes.size() + kDepartmentRecordSize);
      encodeDepartment(*r, bytes.data() + bytes.size() - kDepartmentRecordSize);
      currentDepartment = r;
    }
    ok = replaceFileAtomically(kDepartmentFile, bytes.data(), bytes.size()) && ok;
  }
  return ok;
}
