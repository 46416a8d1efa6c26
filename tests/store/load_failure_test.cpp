// Loading when a record cannot be allocated. This test program replaces the
// nothrow operator new so that one allocation can be made to fail.
#include <gtest/gtest.h>

#include <new>
#include <string>

#include "store/lists.h"
#include "store/record_files.h"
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

TEST_F(LoadFailureTest, AFileThatCannotBeLoadedWholeLoadsNothingAndIsNotOverwritten) {
  const std::string employees(3 * kEmployeeRecordSize, 'e');
  const std::string departments(3 * kDepartmentRecordSize, 'd');
  writeFileBytes("employee.dat", employees);
  writeFileBytes("depart.dat", departments);
  nothrowNewsBeforeFailure = 2;  // the third record fails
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
