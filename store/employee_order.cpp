#include "store/employee_order.h"

#include <cstring>

#include "store/compare_no_case.h"

// Neighbours mostly share their department byte for byte, which needs no
// folding.
int compareEmployeeOrder(const EmployeeRecord& a, const EmployeeRecord& b) {
  const bool sameBytes = std::memcmp(a.department, b.department, sizeof a.department) == 0;
  const int byDepartment = sameBytes ? 0 : compareNoCase(a.department, b.department);
  return byDepartment != 0 ? byDepartment : compareNoCase(a.name, b.name);
}
