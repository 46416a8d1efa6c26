// Loading when a record cannot be allocated. This test program replaces the
// nothrow operator new so that one allocation can be made to fail.
#include <gtest/gtest.h>

#include <new>
#include <string>

#include "store/lists.h"
#include "store/record_files.h"
#include "store/record_pool.h"
#include "store/records.h"
#include "tests/support/fixtures.h"

namespace {
int nothrowNewsBeforeFailure = -1;  // -1: never fail
}  // namespace

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (nothrowNewsBeforeFailure == 0) {
    nothrowNewsBeforeFailure = -1;
    return nullptr;
  }
  if (nothrowNewsBeforeFailure > 0) --nothrowNewsBeforeFailure;
  try {
    return ::operator new(size);
  } catch (...) {
    return nullptr;
  }
}

namespace {

using LoadFailureTest = ConsoleTest;

// Employee records are made in blocks of kPooledRecordsPerBlock: two
// allocations hold twice that many records, and only one more record needs
// a third. Department records are made one by one.
TEST_F(LoadFailureTest, EmployeeRecordsAreAllocatedInBlocks) {
  writeFileBytes("employee.dat",
                 std::string(2 * kPooledRecordsPerBlock * kEmployeeRecordSize, 'e'));
  nothrowNewsBeforeFailure = 2;
  EXPECT_TRUE(loadEmployees());
  nothrowNewsBeforeFailure = -1;
  EXPECT_EQ(employeeCount, static_cast<int>(2 * kPooledRecordsPerBlock));
}

TEST_F(LoadFailureTest, AFileThatCannotBeLoadedWholeLoadsNothingAndIsNotOverwritten) {
  const std::string employees((2 * kPooledRecordsPerBlock + 1) * kEmployeeRecordSize, 'e');
  const std::string departments(3 * kDepartmentRecordSize, 'd');
  writeFileBytes("employee.dat", employees);
  writeFileBytes("depart.dat", departments);
  nothrowNewsBeforeFailure = 2;  // the third block, for the last record, fails
  EXPECT_FALSE(loadEmployees());
  EXPECT_EQ(currentEmployee, nullptr);
  EXPECT_EQ(employeeCount, 0);
  nothrowNewsBeforeFailure = 1;
  EXPECT_FALSE(loadDepartments());
  EXPECT_EQ(currentDepartment, nullptr);
  EXPECT_TRUE(saveRecords());
  EXPECT_EQ(readFileBytes("employee.dat"), employees);
  EXPECT_EQ(readFileBytes("depart.dat"), departments);
}

}  // namespace
