/*
 * Builds a fixed store through the record writers, then keeps the two record files as bytes so
 * that a later reset needs no records in memory. writeSmallStore must come before
 * restoreSmallStore, which would otherwise write two empty files. The password files are not kept,
 * so a restore leaves them as they are.
 */
#include "fuzz/small_store.h"

#include <string>

#include "access/password_file.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/scratch_directory.h"
#include "store/lists.h"
#include "store/record_files.h"
#include "tests/support/records.h"

namespace {

std::string employeeBytes;
std::string departmentBytes;

struct Employee {
  const char* department;
  const char* name;
  const char* payrollNumber;
  float baseRate;
  float regularHours;
  char employment;
  ShiftTime monday;
};

constexpr Employee kEmployees[] = {
    {"Meat", "Garcia, Jose", "3001", 13.00f, 32, 'F', {8, 0, 16, 30}},
    {"Meat", "Hughes, Ellen", "3002", 12.00f, 40, 'F', {6, 0, 14, 0}},
    {"Deli", "Evans, Sam", "2002", 9.25f, 16, 'P', {10, 15, 14, 45}},
    {"Produce", "Lopez, Rosa", "4004", 11.00f, 36, 0, {}},
};

void addEmployee(const Employee& e) {
  EmployeeRecord* record = addRecord(e.department, e.name, e.payrollNumber, e.baseRate);
  record->regularHours = e.regularHours;
  record->employment = e.employment;
  // Index 1 is Monday here and in the department's dayHours.
  record->schedule[1] = e.monday;
}

void addDepartment(const char* name, float payroll, float mondayHours) {
  appendDepartmentRecord(name, payroll)->dayHours[1] = mondayHours;
}

}  // namespace

void writeSmallStore() {
  FUZZ_CHECK(writePasswordFile(kFirstPasswordFile, kFirstPassword), "cannot write \"!\"");
  FUZZ_CHECK(writePasswordFile(kSecondPasswordFile, kSecondPassword), "cannot write \"!!!\"");
  resetRecordStore();
  for (const Employee& e : kEmployees) addEmployee(e);
  // The hours add up the two Meat shifts: 8:00 to 16:30 is 8.5 and 6:00 to 14:00 is 8, together
  // 16.5.
  addDepartment("Meat", 205.5f, 16.5f);
  // 10:15 to 14:45 is 4.5 hours, which at a base rate of 9.25 comes to 41.625.
  addDepartment("Deli", 41.625f, 4.5f);
  addDepartment("Produce", 0, 0);
  FUZZ_CHECK(saveRecords(), "cannot save the small store");
  resetRecordStore();
  FUZZ_CHECK(readScratchFile(kEmployeeFile, &employeeBytes), "cannot read the employees back");
  FUZZ_CHECK(readScratchFile(kDepartmentFile, &departmentBytes),
             "cannot read the departments back");
}

void restoreSmallStore() {
  writeScratchFile(kEmployeeFile, employeeBytes);
  writeScratchFile(kDepartmentFile, departmentBytes);
}
