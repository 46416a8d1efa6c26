// Fuzz target: the whole main program on a small store, driven by keys.
// Every run types the first password and passes the start screen; then
// each input byte is one key code (an extended key is 0 and its scan code),
// and after them a bounded run of keys that leads out of every screen, so
// that most runs end through Esc in the main menu and its save.
//
// What the user relies on, checked after every run: the program ends only
// with status 0, the record files on disk hold whole records and load
// again, and after the closing save they hold exactly the lists in memory,
// whose length is employeeCount. The console checks the screen at every
// wait.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>

#include "base/clock.h"
#include "access/infraction_log.h"
#include "console/listing_pager.h"
#include "console/screen.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_console.h"
#include "fuzz/scratch_directory.h"
#include "fuzz/small_store.h"
#include "screens/browser.h"
#include "shell/program.h"
#include "shell/start_screen.h"
#include "store/lists.h"
#include "store/record_files.h"
#include "store/records.h"

namespace {

constexpr std::size_t kWayOutKeys = 400;
constexpr std::time_t kStartTime = 1700000000;  // a Tuesday in November 2023

// The list under cursor as a save writes it.
template <typename Record, typename Encode>
std::string encodeList(const Record* cursor, std::size_t recordSize, Encode encode,
                       std::size_t* count) {
  while (cursor && cursor->prev) cursor = cursor->prev;
  std::string bytes;
  *count = 0;
  for (const Record* r = cursor; r; r = r->next) {
    bytes.resize(bytes.size() + recordSize);
    encode(*r, reinterpret_cast<uint8_t*>(&bytes[bytes.size() - recordSize]));
    ++*count;
  }
  return bytes;
}

// After the closing save the files are the lists in memory.
void checkClosingSave(const std::string& employees, bool haveDepartments,
                      const std::string& departments) {
  std::size_t count = 0;
  FUZZ_CHECK(encodeList(currentEmployee, kEmployeeRecordSize, encodeEmployee, &count) == employees,
             "employee.dat is not the employee list");
  FUZZ_CHECK(count == static_cast<std::size_t>(employeeCount), "employeeCount is not the list");
  if (currentDepartment)
    FUZZ_CHECK(haveDepartments && encodeList(currentDepartment, kDepartmentRecordSize,
                                             encodeDepartment, &count) == departments,
               "depart.dat is not the department list");
  else
    FUZZ_CHECK(!haveDepartments, "depart.dat outlived its cleared list");
}

// The files on disk, whenever the run stopped: whole records that load.
void checkFilesLoad(const std::string& employees, bool haveDepartments,
                    const std::string& departments) {
  FUZZ_CHECK(employees.size() % kEmployeeRecordSize == 0, "employee.dat holds a partial record");
  FUZZ_CHECK(departments.size() % kDepartmentRecordSize == 0, "depart.dat holds a partial record");
  resetRecordStore();
  FUZZ_CHECK(loadEmployees(), "employee.dat does not load");
  FUZZ_CHECK(static_cast<std::size_t>(employeeCount) == employees.size() / kEmployeeRecordSize,
             "employee.dat loads another number of records");
  FUZZ_CHECK(loadDepartments() == haveDepartments, "depart.dat does not load");
  std::size_t count = 0;
  encodeList(currentDepartment, kDepartmentRecordSize, encodeDepartment, &count);
  FUZZ_CHECK(count == departments.size() / kDepartmentRecordSize,
             "depart.dat loads another number of records");
}

void startRun() {
  removeScratchEntry(kInfractionLog);
  restoreSmallStore();
  resetRecordStore();
  resetScreen();
  listingRow = 0;
  pageStart = 0;
  listRow = 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static ScriptedBackend console;
  static const bool storeReady = [] {
    enterScratchDirectory("program");
    setenv("TZ", "UTC0", 1);
    tzset();
    unsetenv("PAYROTA_SCRAMBLE");
    fixClockForTesting(kStartTime);
    startFuzzConsole(console);
    writeSmallStore();
    return true;
  }();
  (void)storeReady;

  startRun();
  startFuzzConsole(console);
  console.addText(std::string(kFirstPassword) + "\r");
  console.addKeys({' '});  // the start screen's key
  addKeyBytes(console, data, size);
  addWayOut(console, kWayOutKeys);
  bool ended = false;
  try {
    runPayrota();
  } catch (const ProgramEnded& end) {
    FUZZ_CHECK(end.status == 0, "the program ended with a failure status");
    ended = true;
  } catch (const ScriptExhausted&) {
  }

  std::string employees, departments;
  FUZZ_CHECK(readScratchFile(kEmployeeFile, &employees), "employee.dat is gone");
  const bool haveDepartments = readScratchFile(kDepartmentFile, &departments);
  if (ended) checkClosingSave(employees, haveDepartments, departments);
  checkFilesLoad(employees, haveDepartments, departments);
  resetRecordStore();
  return 0;
}
