#include "store/lists.h"

#include <new>

#include "store/compare_no_case.h"
#include "store/record_lock.h"
#include "store/text_field.h"

EmployeeRecord* currentEmployee = nullptr;
DepartmentRecord* currentDepartment = nullptr;
int employeeCount = 0;
bool employeeListHeldRecords = false;

namespace {

void linkBefore(EmployeeRecord* record, EmployeeRecord* at) {
  record->prev = at->prev;
  record->next = at;
  if (at->prev) at->prev->next = record;
  at->prev = record;
}

void linkAfter(EmployeeRecord* record, EmployeeRecord* at) {
  record->prev = at;
  record->next = at->next;
  if (at->next) at->next->prev = record;
  at->next = record;
}

// Links record after the one under cursor (whatever followed it follows the
// new record) and moves the cursor to it.
template <typename Record>
void linkAfterCursor(Record*& cursor, Record* record) {
  record->prev = cursor;
  record->next = cursor ? cursor->next : nullptr;
  if (record->next) record->next->prev = record;
  if (cursor) cursor->next = record;
  cursor = record;
}

// Moves the cursor to the first record of its list; a null cursor stays.
template <typename Record>
void rewindList(Record*& cursor) {
  if (!cursor) return;
  while (cursor->prev) cursor = cursor->prev;
}

// Frees every record of the list under cursor, from its first to its last;
// the cursor is null afterwards.
template <typename Record>
void freeList(Record*& cursor) {
  rewindList(cursor);
  while (cursor) {
    Record* next = cursor->next;
    delete cursor;
    cursor = next;
  }
}

}  // namespace

void rewindEmployees() { rewindList(currentEmployee); }

void rewindDepartments() { rewindList(currentDepartment); }

bool findOrAddDepartment() {
  if (currentDepartment) {
    rewindDepartments();
    for (;;) {
      if (compareNoCase(currentDepartment->name, currentEmployee->department) == 0) return true;
      if (!currentDepartment->next) break;
      currentDepartment = currentDepartment->next;
    }
  }
  DepartmentRecord* record = new (std::nothrow) DepartmentRecord();
  if (!record) return false;
  copyField(record->name, currentEmployee->department);
  appendDepartment(record);
  return true;
}

void releaseDepartments() { freeList(currentDepartment); }

void unlinkCurrentEmployee() {
  EmployeeRecord* p = currentEmployee->prev;
  EmployeeRecord* n = currentEmployee->next;
  delete currentEmployee;
  currentEmployee = nullptr;
  if (n) {
    n->prev = p;
    currentEmployee = n;
  }
  if (p) {
    p->next = n;
    currentEmployee = p;
  }
}

void appendEmployee(EmployeeRecord* record) {
  linkAfterCursor(currentEmployee, record);
  employeeListHeldRecords = true;
}

void appendDepartment(DepartmentRecord* record) { linkAfterCursor(currentDepartment, record); }

void linkEmployeeInOrder(EmployeeRecord* record) {
  record->prev = nullptr;
  record->next = nullptr;
  employeeListHeldRecords = true;
  if (!currentEmployee) {
    currentEmployee = record;
    return;
  }
  rewindEmployees();
  EmployeeRecord* e = currentEmployee;
  while (compareNoCase(e->department, record->department) < 0 && e->next) e = e->next;
  const int byDepartment = compareNoCase(e->department, record->department);
  if (byDepartment != 0) {
    if (!e->next && byDepartment < 0)
      linkAfter(record, e);
    else
      linkBefore(record, e);
  } else {
    while (compareNoCase(e->name, record->name) < 0 &&
           compareNoCase(e->department, record->department) == 0 && e->next)
      e = e->next;
    if (compareNoCase(e->department, record->department) > 0 ||
        compareNoCase(e->name, record->name) > 0)
      linkBefore(record, e);
    else
      linkAfter(record, e);
  }
  currentEmployee = e;
}

void discardEmployees() {
  freeList(currentEmployee);
  employeeCount = 0;
  employeeListHeldRecords = false;
}

void resetRecordStore() {
  discardEmployees();
  releaseDepartments();
  recordsLocked = 1;
}
