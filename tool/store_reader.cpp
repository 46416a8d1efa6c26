/*
 * Loads a store's record files whole into memory and decodes them into records. readStoreFile does
 * the reading and tells a missing file, which is a success with found false, from one that cannot
 * be read. readRequiredStoreFile turns the missing file into a failure too; readEmployees goes
 * through it, while readDepartments takes a missing file as an empty list.
 */
#include "tool/store_reader.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/read_open.h"
#include "store/record_files.h"

namespace {

// Reads everything from fd; false on a read error.
bool readToEnd(int fd, std::vector<uint8_t>& bytes) {
  uint8_t buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got == 0) return true;
    if (got < 0) {
      // A signal interrupted the read before it gave any bytes, so it is tried again.
      if (errno == EINTR) continue;
      return false;
    }
    bytes.insert(bytes.end(), buffer, buffer + got);
  }
}

template <typename Record, typename Decode>
std::vector<Record> decodeRecords(const std::vector<uint8_t>& bytes, std::size_t size,
                                  Decode decode) {
  // The division drops an incomplete record at the end: 250 bytes at a size of 100 give 2 records,
  // and the last 50 bytes are ignored.
  std::vector<Record> records(bytes.size() / size);
  for (std::size_t i = 0; i < records.size(); ++i) decode(bytes.data() + i * size, &records[i]);
  return records;
}

}  // namespace

std::string storePath(const std::string& directory, const char* name) {
  if (directory.empty() || directory == ".") return name;
  if (directory.back() == '/') return directory + name;
  return directory + "/" + name;
}

bool readStoreFile(const std::string& directory, const char* name, StoreFile& file,
                   std::string& why) {
  // Resets all of file first, so path is set even on failure and no bytes of an earlier read
  // remain.
  file = StoreFile{storePath(directory, name), false, {}};
  const int fd = openForReading(file.path.c_str());
  if (fd < 0) {
    if (errno == ENOENT) return true;
    why = "cannot read " + file.path + ": " +
          (errno == EINVAL ? "not a regular file" : std::strerror(errno));
    return false;
  }
  const bool ok = readToEnd(fd, file.bytes);
  // Built before close, which may change errno.
  if (!ok) why = "cannot read " + file.path + ": " + std::strerror(errno);
  ::close(fd);
  file.found = ok;
  // A partial read is dropped, so bytes never holds the beginning of a file that failed.
  if (!ok) file.bytes.clear();
  return ok;
}

bool readRequiredStoreFile(const std::string& directory, const char* name, StoreFile& file,
                           std::string& why) {
  if (!readStoreFile(directory, name, file, why)) return false;
  if (file.found) return true;
  why = "cannot read " + file.path + ": " + std::strerror(ENOENT);
  return false;
}

std::vector<EmployeeRecord> decodeEmployees(const std::vector<uint8_t>& bytes) {
  return decodeRecords<EmployeeRecord>(bytes, kEmployeeRecordSize, decodeEmployee);
}

std::vector<DepartmentRecord> decodeDepartments(const std::vector<uint8_t>& bytes) {
  return decodeRecords<DepartmentRecord>(bytes, kDepartmentRecordSize, decodeDepartment);
}

bool readEmployees(const std::string& directory, std::vector<EmployeeRecord>& employees,
                   std::string& why) {
  StoreFile file;
  if (!readRequiredStoreFile(directory, kEmployeeFile, file, why)) return false;
  employees = decodeEmployees(file.bytes);
  return true;
}

bool readDepartments(const std::string& directory, std::vector<DepartmentRecord>& departments,
                     std::string& why) {
  StoreFile file;
  if (!readStoreFile(directory, kDepartmentFile, file, why)) return false;
  departments = decodeDepartments(file.bytes);
  return true;
}
