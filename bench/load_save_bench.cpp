// Load and save of both record files against the least work that does the
// same: each file read in blocks of 256 KiB and decoded into one array of
// records made for it at once; then both written back as a save of the
// pair must write them (store/record_files.h): each encoded in chunks of
// 256 KiB into its temporary, checksummed for the journal and fsynced; the
// journal written to its temporary, fsynced, renamed into place and the
// directory synced; both temporaries renamed over the files, the directory
// synced again and the journal removed. Its files are byte for byte the
// save's.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/crc32.h"
#include "bench/bench_failure.h"
#include "bench/bench_groups.h"
#include "bench/bench_table.h"
#include "bench/measure.h"
#include "store/lists.h"
#include "store/record_files.h"
#include "store/records.h"
#include "store/save_journal.h"

namespace {

constexpr std::size_t kBlockSize = 256 * 1024;
constexpr std::size_t kLargestRecord = kEmployeeRecordSize;
constexpr const char* kTemporary = ".tmp";

// The records of the file, read in blocks of kBlockSize bytes.
template <typename Record, typename Decode>
std::vector<Record> readRecords(const char* name, std::size_t recordSize, Decode decode) {
  const int fd = open(name, O_RDONLY | O_CLOEXEC);
  struct stat status {};
  if (fd < 0 || fstat(fd, &status) != 0) benchFailed(std::string("cannot read ") + name);
  std::vector<Record> records(static_cast<std::size_t>(status.st_size) / recordSize);
  static uint8_t block[kLargestRecord + kBlockSize];
  std::size_t held = 0, decoded = 0;
  for (;;) {
    const ssize_t got = read(fd, block + held, kBlockSize);
    if (got < 0) benchFailed(std::string("cannot read ") + name);
    if (got == 0) break;
    held += static_cast<std::size_t>(got);
    std::size_t at = 0;
    for (; at + recordSize <= held && decoded < records.size(); at += recordSize)
      decode(block + at, &records[decoded++]);
    std::memmove(block, block + at, held - at);
    held -= at;
  }
  close(fd);
  return records;
}

void writeAll(int fd, const uint8_t* bytes, std::size_t count, const std::string& name) {
  while (count > 0) {
    const ssize_t put = write(fd, bytes, count);
    if (put <= 0) benchFailed("cannot write " + name);
    bytes += put;
    count -= static_cast<std::size_t>(put);
  }
}

// The records encoded into the file's temporary in chunks of kBlockSize
// bytes or more, fsynced; the size and checksum of what was written.
template <typename Record, typename Encode>
JournalEntry writeTemporary(const char* name, const std::vector<Record>& records,
                            std::size_t recordSize, Encode encode) {
  const std::string temporary = std::string(name) + kTemporary;
  const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) benchFailed("cannot write " + temporary);
  static uint8_t chunk[kBlockSize + kLargestRecord];
  std::size_t used = 0;
  JournalEntry entry{0, kCrc32Start};
  const auto flush = [&] {
    writeAll(fd, chunk, used, temporary);
    entry.checksum = crc32Update(entry.checksum, chunk, used);
    entry.size += used;
    used = 0;
  };
  for (const Record& record : records) {
    encode(record, chunk + used);
    used += recordSize;
    if (used >= kBlockSize) flush();
  }
  if (used > 0) flush();
  entry.checksum = crc32Final(entry.checksum);
  if (fsync(fd) != 0 || close(fd) != 0) benchFailed("cannot sync " + temporary);
  return entry;
}

void syncDirectory() {
  const int fd = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0 || fsync(fd) != 0 || close(fd) != 0) benchFailed("cannot sync the directory");
}

void renameTemporary(const char* name) {
  if (rename((std::string(name) + kTemporary).c_str(), name) != 0)
    benchFailed(std::string("cannot rename over ") + name);
}

double limitLoadAndSave() {
  const double start = nowSeconds();
  const std::vector<EmployeeRecord> employees =
      readRecords<EmployeeRecord>(kEmployeeFile, kEmployeeRecordSize, decodeEmployee);
  const std::vector<DepartmentRecord> departments =
      readRecords<DepartmentRecord>(kDepartmentFile, kDepartmentRecordSize, decodeDepartment);
  SaveJournal journal;
  journal.employees = writeTemporary(kEmployeeFile, employees, kEmployeeRecordSize, encodeEmployee);
  journal.departments =
      writeTemporary(kDepartmentFile, departments, kDepartmentRecordSize, encodeDepartment);
  uint8_t bytes[kJournalSize];
  encodeJournal(journal, bytes);
  const std::string temporary = std::string(kSaveJournal) + kTemporary;
  const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) benchFailed("cannot write " + temporary);
  writeAll(fd, bytes, sizeof bytes, temporary);
  if (fsync(fd) != 0 || close(fd) != 0) benchFailed("cannot sync " + temporary);
  renameTemporary(kSaveJournal);
  syncDirectory();
  renameTemporary(kEmployeeFile);
  renameTemporary(kDepartmentFile);
  syncDirectory();
  if (unlink(kSaveJournal) != 0) benchFailed("cannot remove the journal");
  return nowSeconds() - start;
}

std::string fileBytes(const char* name) {
  std::ifstream in(name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

double loadAndSave() {
  resetRecordStore();
  const double start = nowSeconds();
  if (!loadEmployees() || !loadDepartments() || !saveRecords()) benchFailed("load or save failed");
  const double seconds = nowSeconds() - start;
  resetRecordStore();
  return seconds;
}

double loadOnly() {
  resetRecordStore();
  const double start = nowSeconds();
  if (!loadEmployees() || !loadDepartments()) benchFailed("load failed");
  return nowSeconds() - start;
}

double saveOnly() {
  const double start = nowSeconds();
  if (!saveRecords()) benchFailed("save failed");
  return nowSeconds() - start;
}

}  // namespace

void benchLoadAndSave(const BenchStore& store) {
  loadBenchStore(store);
  resetRecordStore();
  loadAndSave();
  const std::string employees = fileBytes(kEmployeeFile);
  const std::string departments = fileBytes(kDepartmentFile);
  limitLoadAndSave();
  if (fileBytes(kEmployeeFile) != employees || fileBytes(kDepartmentFile) != departments)
    benchFailed("the limit of load + save does not write the save's bytes");
  const PairedMedians m = alternate(15, loadAndSave, limitLoadAndSave);
  addBenchRow({"load + save both files", store.employees, Unit::kSeconds, m.project, m.limit, 1.4,
               m.runs,
               "both files read in 256 KiB blocks and decoded into one array each, then written "
               "back as the save writes them: two fsynced temporaries and the journal, renamed "
               "into place, the directory synced twice"});
  // Where the time goes: the load and the save.
  const PairedMedians loadSave = alternate(9, loadOnly, saveOnly);
  resetRecordStore();
  char note[300];
  std::snprintf(note, sizeof note,
                "load + save of %d: load %.2f ms, save %.2f ms; the limit reads both files in "
                "256 KiB blocks into one array each and writes them back as the save does (2 "
                "temporaries and the journal, 3 fsyncs, 3 renames, 2 directory syncs)",
                store.employees, loadSave.project * 1e3, loadSave.limit * 1e3);
  addBenchNote(note);
}
