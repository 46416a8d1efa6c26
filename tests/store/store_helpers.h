// Small record fixtures for the store tests.
#pragma once

#include <string>
#include <vector>

#include "store/lists.h"
#include "store/text_field.h"

inline EmployeeRecord* makeEmployee(const char* department, const char* name) {
  EmployeeRecord* record = new EmployeeRecord();
  setField(record->department, department);
  setField(record->name, name);
  return record;
}

// "department/name" of every record from the first to the last.
inline std::vector<std::string> employeeOrder() {
  std::vector<std::string> order;
  EmployeeRecord* saved = currentEmployee;
  rewindEmployees();
  for (EmployeeRecord* r = currentEmployee; r; r = r->next)
    order.push_back(std::string(r->department, fieldLength(r->department)) + "/" +
                    std::string(r->name, fieldLength(r->name)));
  currentEmployee = saved;
  return order;
}
