// Load and save of both record files against the bare file work: reading
// the same bytes, and writing, fsyncing and renaming them over the files.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_failure.h"
#include "bench/bench_groups.h"
#include "bench/bench_table.h"
#include "bench/measure.h"
#include "store/lists.h"
#include "store/record_files.h"

namespace {

std::vector<char> readWhole(const char* name) {
  const int fd = open(name, O_RDONLY);
  struct stat status {};
  if (fd < 0 || fstat(fd, &status) != 0) benchFailed(std::string("cannot read ") + name);
  std::vector<char> bytes(static_cast<std::size_t>(status.st_size));
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t got = read(fd, bytes.data() + done, bytes.size() - done);
    if (got <= 0) benchFailed(std::string("cannot read ") + name);
    done += static_cast<std::size_t>(got);
  }
  close(fd);
  return bytes;
}

void replaceWith(const char* name, const std::vector<char>& bytes) {
  const std::string temporary = std::string(name) + ".limit";
  const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) benchFailed("cannot write " + temporary);
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put = write(fd, bytes.data() + done, bytes.size() - done);
    if (put <= 0) benchFailed("cannot write " + temporary);
    done += static_cast<std::size_t>(put);
  }
  if (fsync(fd) != 0 || close(fd) != 0 || rename(temporary.c_str(), name) != 0)
    benchFailed("cannot replace " + std::string(name));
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

void syncDirectory() {
  const int fd = open(".", O_RDONLY | O_DIRECTORY);
  if (fd < 0 || fsync(fd) != 0 || close(fd) != 0) benchFailed("cannot sync the directory");
}

// The limit; with syncs, the directory synced after each rename as well,
// which an atomic save needs for the rename to be on disk.
double readAndReplace(bool syncs) {
  const double start = nowSeconds();
  const std::vector<char> employees = readWhole(kEmployeeFile);
  const std::vector<char> departments = readWhole(kDepartmentFile);
  replaceWith(kEmployeeFile, employees);
  if (syncs) syncDirectory();
  replaceWith(kDepartmentFile, departments);
  if (syncs) syncDirectory();
  return nowSeconds() - start;
}

}  // namespace

void benchLoadAndSave(const BenchStore& store) {
  loadBenchStore(store);
  resetRecordStore();
  const PairedMedians m = alternate(15, loadAndSave, [] { return readAndReplace(false); });
  addBenchRow({"load + save both files", store.employees, Unit::kSeconds, m.project, m.limit, 1.5});
  // Where the time goes: the load, the save, and the limit with the
  // directory syncs that the save does after each rename.
  const PairedMedians loadSave = alternate(9, loadOnly, saveOnly);
  const PairedMedians synced = alternate(
      9, [] { return readAndReplace(true); }, [] { return readAndReplace(false); });
  resetRecordStore();
  char note[200];
  std::snprintf(note, sizeof note,
                "load + save of %d: load %.2f ms, save %.2f ms; the limit %.2f ms, %.2f ms with a "
                "directory sync after each rename",
                store.employees, loadSave.project * 1e3, loadSave.limit * 1e3, synced.limit * 1e3,
                synced.project * 1e3);
  addBenchNote(note);
}
