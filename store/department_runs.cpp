/*
 * Groups a list into runs in one pass: each record either joins the last run or opens a new one at
 * its own position.
 */
#include "store/department_runs.h"

#include <cstring>

#include "store/compare_no_case.h"
#include "store/text_field.h"

namespace {

constexpr std::size_t kDepartmentSize = sizeof(EmployeeRecord::department);

RunName runNameOf(const EmployeeRecord& first) {
  RunName name;
  std::memcpy(name.text, first.department, fieldLength(first.department));
  return name;
}

bool inRun(const RunName& name, const EmployeeRecord& record) {
  return compareNoCase(name.text, record.department, kDepartmentSize) == 0;
}

}  // namespace

std::vector<DepartmentRun> departmentRuns(const std::vector<const EmployeeRecord*>& employees) {
  std::vector<DepartmentRun> runs;
  for (std::size_t i = 0; i < employees.size(); ++i) {
    // Departments Sales, SALES, Toys, Sales give three runs, with first and count 0 and 2, 2 and
    // 1, 3 and 1.
    if (runs.empty() || !inRun(runs.back().name, *employees[i]))
      runs.push_back(DepartmentRun{runNameOf(*employees[i]), i, 0});
    ++runs.back().count;
  }
  return runs;
}

std::vector<const EmployeeRecord*> recordPointers(const std::vector<EmployeeRecord>& employees) {
  // The pointers hold only while the caller's vector keeps its elements in place.
  std::vector<const EmployeeRecord*> pointers;
  pointers.reserve(employees.size());
  for (const EmployeeRecord& e : employees) pointers.push_back(&e);
  return pointers;
}
