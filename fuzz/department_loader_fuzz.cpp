// Fuzz target: "depart.dat" as the loader reads it. Every whole record is
// loaded, a save writes the same records back, an employee of a loaded
// department finds that record without adding one, and the schedule
// editor's panel prints the loaded totals.
#include <cstddef>
#include <cstdint>

#include "console/screen.h"
#include "fuzz/fuzz_console.h"
#include "fuzz/record_file_round_trip.h"
#include "fuzz/record_list_checks.h"
#include "screens/schedule_editor.h"
#include "screens/windows.h"
#include "store/compare_no_case.h"
#include "store/lists.h"
#include "store/record_files.h"
#include "store/text_field.h"

namespace {

int compareDepartments(const DepartmentRecord& a, const DepartmentRecord& b) {
  return compareNoCase(a.name, b.name);
}

std::size_t checkDepartments(std::size_t limit) {
  return checkRecordList(currentDepartment, limit, compareDepartments);
}

constexpr RecordFileLayout kDepartmentLayout{kDepartmentFile, kDepartmentRecordSize, 52,
                                             loadDepartments, checkDepartments};

// An employee of the first loaded department: the lookup must stop on a
// record of an equal name and add none.
void checkLookup(std::size_t records) {
  rewindDepartments();
  auto* employee = new EmployeeRecord();
  copyField(employee->department, currentDepartment->name);
  linkEmployeeInOrder(employee);
  FUZZ_CHECK(findOrAddDepartment(), "the lookup failed");
  FUZZ_CHECK(compareNoCase(currentDepartment->name, employee->department) == 0,
             "the lookup stopped on another department");
  rewindDepartments();
  std::size_t count = 0;
  for (const DepartmentRecord* r = currentDepartment; r; r = r->next) ++count;
  FUZZ_CHECK(count == records, "the lookup added a department that was there");
}

// The schedule panel of the employee beside each of the first ten loaded
// departments (every record is painted alike; the rest of a long file
// would only cost time).
void paintPanels() {
  setTextWindow(kEditorPane);
  rewindDepartments();
  for (int painted = 1;; ++painted) {
    paintSchedulePanel();
    checkScreenGeometry();
    if (!currentDepartment->next || painted == 10) break;
    currentDepartment = currentDepartment->next;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  checkRecordFileRoundTrip(kDepartmentLayout, data, size);
  const std::size_t records = size / kDepartmentRecordSize;
  if (records > 0) {
    checkLookup(records);
    paintPanels();
  }
  resetRecordStore();
  return 0;
}
