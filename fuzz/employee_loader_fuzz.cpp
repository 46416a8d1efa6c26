// Fuzz target: "employee.dat" as the loader reads it. Every whole record is
// loaded and counted, a save writes the same records back, and the three
// record lists paint the loaded records, whatever their fields hold, with
// the sanitizers watching.
#include <cstddef>
#include <cstdint>

#include "console/screen.h"
#include "fuzz/fuzz_console.h"
#include "fuzz/record_file_round_trip.h"
#include "fuzz/record_list_checks.h"
#include "screens/browser.h"
#include "screens/windows.h"
#include "store/compare_no_case.h"
#include "store/lists.h"
#include "store/record_files.h"

namespace {

int compareEmployees(const EmployeeRecord& a, const EmployeeRecord& b) {
  const int department = compareNoCase(a.department, b.department);
  return department != 0 ? department : compareNoCase(a.name, b.name);
}

std::size_t checkEmployees(std::size_t limit) {
  const std::size_t count = checkRecordList(currentEmployee, limit, compareEmployees);
  FUZZ_CHECK(static_cast<std::size_t>(employeeCount) == count,
             "employeeCount differs from the loaded list");
  return count;
}

constexpr RecordFileLayout kEmployeeLayout{kEmployeeFile, kEmployeeRecordSize, 0, loadEmployees,
                                           checkEmployees};

// Paints the first page of the list with each of the list painters, as
// the browsers show it. Every row is painted alike, so the first ten
// records carry every pattern of field bytes the fuzzer tries, and the
// rest of a long file costs nothing.
void paintFirstPage() {
  setTextWindow(kListWindow);
  for (int (*paint)() : {paintStatisticsPage, paintHoursPage, paintSchedulePage}) {
    rewindEmployees();
    clearWindow();
    listRow = 1;
    paint();
    checkScreenGeometry();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  checkRecordFileRoundTrip(kEmployeeLayout, data, size);
  if (currentEmployee) paintFirstPage();
  resetRecordStore();
  return 0;
}
