// A program that ends as the main program does, with the employee records
// of a loaded file still in the list and the cursor in the middle of it.
// Run under valgrind, its records must still be reachable at exit: nothing
// lost, nothing possibly lost.
#include <cstdio>
#include <string>

#include "store/lists.h"
#include "store/record_files.h"
#include "store/record_pool.h"
#include "store/records.h"
#include "tests/support/files.h"
#include "tests/support/scratch_directory.h"

int main() {
  ScratchDirectory scratch(ScratchDirectory::kMakeCurrent, "payrota-held-at-exit");
  // Three blocks of records and one more, a few of them deleted.
  const std::size_t records = 3 * kPooledRecordsPerBlock + 1;
  writeFileBytes(kEmployeeFile, std::string(records * kEmployeeRecordSize, 'e'));
  if (!loadEmployees() || employeeCount != static_cast<int>(records)) {
    std::fprintf(stderr, "the employee file did not load\n");
    return 1;
  }
  for (const int position : {0, 700, 1500}) {
    currentEmployee = employeeAt(position);
    unlinkCurrentEmployee();
  }
  currentEmployee = employeeAt(kPooledRecordsPerBlock + 10);
  return 0;
}
