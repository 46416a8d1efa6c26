// The department runs of a list of employees in list order: the reports
// and the exports split the employees into runs of adjacent records whose
// departments equal the run's first record's by compareNoCase. A list out
// of order may hold a department in several runs.
#pragma once

#include <cstddef>
#include <vector>

#include "store/records.h"

// The department of a run's first record as a zero-terminated text; a
// field without a zero gives all its 20 characters.
struct RunName {
  char text[sizeof(EmployeeRecord::department) + 1] = {};
};

// The run starting at position first of the list, count records long (at
// least one).
struct DepartmentRun {
  RunName name;
  std::size_t first = 0;
  std::size_t count = 0;
};

// The runs of the employees, first to last; none for no employees.
std::vector<DepartmentRun> departmentRuns(const std::vector<const EmployeeRecord*>& employees);

// Pointers to the records, in their order.
std::vector<const EmployeeRecord*> recordPointers(const std::vector<EmployeeRecord>& employees);
