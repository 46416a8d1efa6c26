// The one record builder of the tests, fuzz targets and benchmarks: a new
// record with the fields named set as the editors set them, every other
// field zero, and the ways the program puts records into its lists. Needs
// the record store only, not GoogleTest.
#pragma once

#include <string>
#include <vector>

#include "store/records.h"

// A new employee record, not linked into any list.
EmployeeRecord* makeEmployee(const std::string& department, const std::string& name,
                             const std::string& payrollNumber = "", float baseRate = 0);
// The same, linked into the list at its sorted place as the Add editor puts
// it; employeeCount counts it.
EmployeeRecord* addRecord(const std::string& department, const std::string& name,
                          const std::string& payrollNumber = "", float baseRate = 0);
// The same, appended after the last record whatever its place, as the
// loader appends (the reports walk the list as it stands); employeeCount
// counts it.
EmployeeRecord* appendRecord(const std::string& department, const std::string& name,
                             const std::string& payrollNumber = "", float baseRate = 0);

// A new department record, not linked.
DepartmentRecord* makeDepartment(const std::string& name, float payroll = 0);
// The same, appended after the last department; the cursor ends on it, as
// after loading.
DepartmentRecord* appendDepartmentRecord(const std::string& name, float payroll = 0);

// "department/name" of every employee record, first to last; the cursor
// stays where it is.
std::vector<std::string> employeeOrder();
