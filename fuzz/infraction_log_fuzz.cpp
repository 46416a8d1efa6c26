// Fuzz target: the infraction log "!!" as the start screen lists it, with
// the record files the start screen loads. Input: a flags byte, the lengths
// of "employee.dat" and "depart.dat" (one byte each), their bytes, then the
// log. Flags: 1 employee.dat exists, 2 depart.dat exists, 4 no log, 8 the
// log is a directory, 16 employee.dat is a directory.
//
// The listing ends (a key for each page suffices), shows every log line in
// order (up to a zero byte, cut at 79 characters), and the log is gone
// afterwards; each loader's message tells whether its file was loaded.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "access/infraction_log.h"
#include "console/screen.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_console.h"
#include "fuzz/scratch_directory.h"
#include "screens/listing_pager.h"
#include "shell/start_screen.h"
#include "store/lists.h"
#include "store/record_files.h"

namespace {

enum Flags : uint8_t {
  kEmployees = 1,
  kDepartments = 2,
  kNoLog = 4,
  kLogDirectory = 8,
  kEmployeeDirectory = 16,
};

struct Store {
  uint8_t flags = 0;
  std::string employees;
  std::string departments;
  std::string log;
};

Store split(const uint8_t* data, std::size_t size) {
  Store store;
  std::size_t next = 0;
  auto take = [&](std::size_t count) {
    count = std::min(count, size - next);
    std::string bytes(reinterpret_cast<const char*>(data) + next, count);
    next += count;
    return bytes;
  };
  auto byte = [&]() { return next < size ? data[next++] : uint8_t{0}; };
  store.flags = byte();
  const std::size_t employeeSize = byte();
  const std::size_t departmentSize = byte();
  store.employees = take(employeeSize);
  store.departments = take(departmentSize);
  store.log = take(size);
  return store;
}

void writeStore(const Store& store) {
  for (const char* name : {kInfractionLog, kEmployeeFile, kDepartmentFile})
    removeScratchEntry(name);
  if (store.flags & kLogDirectory)
    makeScratchDirectory(kInfractionLog);
  else if (!(store.flags & kNoLog))
    writeScratchFile(kInfractionLog, store.log);
  if (store.flags & kEmployeeDirectory)
    makeScratchDirectory(kEmployeeFile);
  else if (store.flags & kEmployees)
    writeScratchFile(kEmployeeFile, store.employees);
  if (store.flags & kDepartments) writeScratchFile(kDepartmentFile, store.departments);
}

// The log's lines as the listing prints them.
std::vector<std::string> listedLines(const std::string& log) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= log.size()) {
    std::size_t end = log.find('\n', start);
    if (end == std::string::npos) end = log.size();
    std::string line = log.substr(start, std::min<std::size_t>(end - start, 79));
    lines.push_back(line.substr(0, line.find('\0')));
    start = end + 1;
  }
  return lines;
}

void checkListing(const std::string& output, const std::string& log) {
  std::size_t at = 0;
  for (const std::string& line : listedLines(log)) {
    at = output.find(line, at);
    FUZZ_CHECK(at != std::string::npos, "a log line is missing from the listing");
    at += line.size();
  }
}

bool showed(const std::string& output, const char* message) {
  return output.find(message) != std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static ScriptedBackend console;
  enterScratchDirectory("infraction_log");
  const Store store = split(data, size);
  writeStore(store);
  resetRecordStore();
  resetScreen();
  listingRow = 0;
  startFuzzConsole(console, true);
  // One key per line of the log is more than the pager asks for.
  const std::size_t keys = std::count(store.log.begin(), store.log.end(), '\n') + 8;
  console.addText(std::string(keys, ' '));
  try {
    showStartScreen(0);
  } catch (const ScriptExhausted&) {
    FUZZ_CHECK(false, "the start screen did not end");
  }
  FUZZ_CHECK(!isRegularFile(kInfractionLog) && !isDirectory(kInfractionLog),
             "the log was not deleted");
  const std::string& output = console.output();
  if (!(store.flags & (kNoLog | kLogDirectory))) checkListing(output, store.log);

  const bool employeesLoaded = (store.flags & kEmployees) && !(store.flags & kEmployeeDirectory);
  FUZZ_CHECK(showed(output, employeesLoaded ? "Employee Records have been loaded."
                                            : "Unable to load Employee Records."),
             "the employee message does not match the file");
  FUZZ_CHECK(showed(output, store.flags & kDepartments ? "Department Records have been loaded."
                                                       : "Unable to load Department Records."),
             "the department message does not match the file");
  FUZZ_CHECK(static_cast<std::size_t>(employeeCount) ==
                 (employeesLoaded ? store.employees.size() / kEmployeeRecordSize : 0),
             "the start screen loaded another number of employees");
  resetRecordStore();
  return 0;
}
