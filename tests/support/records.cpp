/*
 * Builds employee and department records from plain values and puts them into the store's linked
 * lists. The add and append helpers work on the store's shared current pointers, so each call
 * depends on the list that earlier calls left.
 */
#include "tests/support/records.h"

#include "store/lists.h"
#include "store/text_field.h"

// The record is allocated with new and belongs to no list yet.
EmployeeRecord* makeEmployee(const std::string& department, const std::string& name,
                             const std::string& payrollNumber, float baseRate) {
  auto* record = new EmployeeRecord();
  setField(record->department, department.c_str());
  setField(record->name, name.c_str());
  setField(record->payrollNumber, payrollNumber.c_str());
  record->baseRate = baseRate;
  return record;
}

// linkEmployeeInOrder picks the place, whereas appendRecord first walks to the end.
EmployeeRecord* addRecord(const std::string& department, const std::string& name,
                          const std::string& payrollNumber, float baseRate) {
  EmployeeRecord* record = makeEmployee(department, name, payrollNumber, baseRate);
  linkEmployeeInOrder(record);
  return record;
}

// Moves the shared currentEmployee forward to the last record before appending; an empty list
// skips the walk.
EmployeeRecord* appendRecord(const std::string& department, const std::string& name,
                             const std::string& payrollNumber, float baseRate) {
  EmployeeRecord* record = makeEmployee(department, name, payrollNumber, baseRate);
  while (currentEmployee && currentEmployee->next) currentEmployee = currentEmployee->next;
  appendEmployee(record);
  return record;
}

DepartmentRecord* makeDepartment(const std::string& name, float payroll) {
  auto* record = new DepartmentRecord();
  setField(record->name, name.c_str());
  record->payroll = payroll;
  return record;
}

// Advances currentDepartment to the last department first, as appendRecord does for employees.
DepartmentRecord* appendDepartmentRecord(const std::string& name, float payroll) {
  DepartmentRecord* record = makeDepartment(name, payroll);
  while (currentDepartment && currentDepartment->next) currentDepartment = currentDepartment->next;
  appendDepartment(record);
  return record;
}

std::vector<std::string> employeeOrder() {
  // Walks back on a local pointer, so currentEmployee stays put; an empty list gives an empty
  // result.
  EmployeeRecord* first = currentEmployee;
  while (first && first->prev) first = first->prev;
  std::vector<std::string> order;
  // Each entry reads "department/name", such as "Sales/Smith", cut to the lengths fieldLength
  // reports.
  for (EmployeeRecord* r = first; r; r = r->next)
    order.push_back(std::string(r->department, fieldLength(r->department)) + "/" +
                    std::string(r->name, fieldLength(r->name)));
  return order;
}
