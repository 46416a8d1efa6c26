#include "store/lists.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <vector>

#include "store/compare_no_case.h"
#include "store/employee_order.h"
#include "store/record_files.h"
#include "store/record_lock.h"
#include "store/record_pool.h"
#include "store/text_field.h"

EmployeeRecord* currentEmployee = nullptr;
DepartmentRecord* currentDepartment = nullptr;
int employeeCount = 0;

namespace {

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

// Frees a record of either list: a pooled employee record goes back to its
// pool (store/record_pool.h), any other record was made with new.
void freeRecord(EmployeeRecord* record) {
  if (!givePooledEmployeeBack(record)) delete record;
}
void freeRecord(DepartmentRecord* record) { delete record; }

// Frees every record of the list under cursor, from its first to its last;
// the cursor is null afterwards.
template <typename Record>
void freeList(Record*& cursor) {
  rewindList(cursor);
  while (cursor) {
    Record* next = cursor->next;
    freeRecord(cursor);
    cursor = next;
  }
}

// 1 when both records exist and a sorts after b.
long outOfOrder(const EmployeeRecord* a, const EmployeeRecord* b) {
  return a && b && compareEmployeeOrder(*a, *b) > 0 ? 1 : 0;
}

// What the employee list keeps beside its links.
struct EmployeeListState {
  // Its records in list order.
  std::vector<EmployeeRecord*> index;
  // Adjacent pairs of records that stand out of order. A list built by
  // adding stays in order; only a loaded file can be out of order.
  long pairsOutOfOrder = 0;
  // Where a record was last found in the index or handed out: a browser
  // moves the cursor a few records at a time from there.
  std::size_t lastPosition = 0;
  // The list has held a record in this run.
  bool heldRecords = false;
};

EmployeeListState employeeList;

// employeeCount follows the index after every change of the list.
void countEmployees() { employeeCount = static_cast<int>(employeeList.index.size()); }

constexpr std::size_t kNearby = 10;
constexpr std::size_t kNotIndexed = SIZE_MAX;

// The index position of a record, or kNotIndexed.
std::size_t positionOf(const EmployeeRecord* record) {
  const std::size_t size = employeeList.index.size();
  if (size > 0 && employeeList.index.back() == record) return employeeList.lastPosition = size - 1;
  const std::size_t last = employeeList.lastPosition;
  for (std::size_t p = last > kNearby ? last - kNearby : 0; p < size && p <= last + kNearby; ++p)
    if (employeeList.index[p] == record) return employeeList.lastPosition = p;
  const auto begin = employeeList.index.begin();
  const auto end = employeeList.index.end();
  if (employeeList.pairsOutOfOrder == 0) {
    auto equal = std::partition_point(
        begin, end, [&](const EmployeeRecord* e) { return compareEmployeeOrder(*e, *record) < 0; });
    for (; equal != end && compareEmployeeOrder(**equal, *record) == 0; ++equal)
      if (*equal == record)
        return employeeList.lastPosition = static_cast<std::size_t>(equal - begin);
  }
  const auto found = std::find(begin, end, record);
  return found == end ? kNotIndexed
                      : employeeList.lastPosition = static_cast<std::size_t>(found - begin);
}

// Makes the index describe the list under currentEmployee and gives the
// cursor's position (0 for an empty list). The cursor is the list's one
// handle: a tool that holds several lists switches between them by setting
// it (to null for a new, empty one), and then the index is built anew from
// the links.
std::size_t indexTheCursorsList() {
  if (!currentEmployee) {
    employeeList.index.clear();
    employeeList.pairsOutOfOrder = 0;
    return 0;
  }
  const std::size_t at = positionOf(currentEmployee);
  if (at != kNotIndexed) return at;
  employeeList.index.clear();
  employeeList.pairsOutOfOrder = 0;
  EmployeeRecord* first = currentEmployee;
  rewindList(first);
  for (EmployeeRecord* r = first; r; r = r->next) {
    employeeList.pairsOutOfOrder += outOfOrder(r->prev, r);
    employeeList.index.push_back(r);
  }
  return positionOf(currentEmployee);
}

// Links record before the record at index position `at` (at the end for
// the size of the list) and enters it in the index. keepsOrder: `at` is the
// record's place in a list in order, which therefore stays in order.
void insertAt(std::size_t at, EmployeeRecord* record, bool keepsOrder) {
  EmployeeRecord* prev = at > 0 ? employeeList.index[at - 1] : nullptr;
  EmployeeRecord* next = at < employeeList.index.size() ? employeeList.index[at] : nullptr;
  employeeList.index.insert(employeeList.index.begin() + static_cast<std::ptrdiff_t>(at), record);
  if (!keepsOrder)
    employeeList.pairsOutOfOrder +=
        outOfOrder(prev, record) + outOfOrder(record, next) - outOfOrder(prev, next);
  record->prev = prev;
  record->next = next;
  if (prev) prev->next = record;
  if (next) next->prev = record;
  employeeList.heldRecords = true;
  countEmployees();
}

// Where the walk from the first record places a new record, as the order
// rule reads in any list, in order or not: the record the walk stops at,
// its position, and whether the new record goes after it.
struct Place {
  EmployeeRecord* at;
  std::size_t position;
  bool after;
};

Place walkToPlace(EmployeeRecord* first, const EmployeeRecord& record) {
  Place place{first, 0, false};
  const auto step = [&] {
    place.at = place.at->next;
    ++place.position;
  };
  EmployeeRecord*& e = place.at;
  while (compareNoCase(e->department, record.department) < 0 && e->next) step();
  const int byDepartment = compareNoCase(e->department, record.department);
  if (byDepartment != 0) {
    place.after = !e->next && byDepartment < 0;
    return place;
  }
  while (compareNoCase(e->name, record.name) < 0 &&
         compareNoCase(e->department, record.department) == 0 && e->next)
    step();
  place.after = !(compareNoCase(e->department, record.department) > 0 ||
                  compareNoCase(e->name, record.name) > 0);
  return place;
}

// The same place found in the index of a list in order: the first record
// that does not sort before the new one, or the last record.
Place searchPlace(const EmployeeRecord& record) {
  const auto begin = employeeList.index.begin();
  const auto end = employeeList.index.end();
  const auto found = std::partition_point(
      begin, end, [&](const EmployeeRecord* e) { return compareEmployeeOrder(*e, record) < 0; });
  if (found == end) return {employeeList.index.back(), employeeList.index.size() - 1, true};
  return {*found, static_cast<std::size_t>(found - begin),
          compareEmployeeOrder(**found, record) == 0};
}

}  // namespace

void rewindEmployees() {
  if (!currentEmployee) return;
  indexTheCursorsList();
  currentEmployee = employeeList.index.front();
  employeeList.lastPosition = 0;
}

std::vector<const EmployeeRecord*> employeeListRecords() {
  if (!currentEmployee) return {};
  indexTheCursorsList();
  return {employeeList.index.begin(), employeeList.index.end()};
}

void rewindDepartments() { rewindList(currentDepartment); }

EmployeeRecord* employeeAt(int position) {
  if (!currentEmployee) return nullptr;
  indexTheCursorsList();
  employeeList.lastPosition =
      std::min(static_cast<std::size_t>(std::max(position, 0)), employeeList.index.size() - 1);
  return employeeList.index[employeeList.lastPosition];
}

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
  const std::size_t at = indexTheCursorsList();
  EmployeeRecord* p = currentEmployee->prev;
  EmployeeRecord* n = currentEmployee->next;
  // A list in order stays in order when a record leaves it.
  if (employeeList.pairsOutOfOrder > 0)
    employeeList.pairsOutOfOrder +=
        outOfOrder(p, n) - outOfOrder(p, currentEmployee) - outOfOrder(currentEmployee, n);
  employeeList.index.erase(employeeList.index.begin() + static_cast<std::ptrdiff_t>(at));
  countEmployees();
  freeRecord(currentEmployee);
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
  const std::size_t at = indexTheCursorsList();
  insertAt(currentEmployee ? at + 1 : 0, record, false);
  currentEmployee = record;
}

void appendDepartment(DepartmentRecord* record) { linkAfterCursor(currentDepartment, record); }

void linkEmployeeInOrder(EmployeeRecord* record) {
  if (!currentEmployee) {
    appendEmployee(record);
    return;
  }
  indexTheCursorsList();
  const bool inOrder = employeeList.pairsOutOfOrder == 0;
  const Place place =
      inOrder ? searchPlace(*record) : walkToPlace(employeeList.index.front(), *record);
  insertAt(place.position + (place.after ? 1 : 0), record, inOrder);
  currentEmployee = place.at;
}

void discardEmployees() {
  freeList(currentEmployee);
  employeeList = EmployeeListState{};
  employeeCount = 0;
}

bool employeeListHasHeldRecords() { return employeeList.heldRecords; }

void resetRecordStore() {
  discardEmployees();
  releaseDepartments();
  forgetLoadedFiles();
  recordsLocked = 1;
}
