// Linking a new employee into the loaded list at its place, for a record
// that sorts first, one that ties with the middle record and one that sorts
// last, against one walk of the list from its first record to its last.
// The cursor stands on the last record before every add, as after loading.
#include <string>

#include "bench/bench_groups.h"
#include "bench/bench_table.h"
#include "bench/measure.h"
#include "store/lists.h"
#include "store/text_field.h"
#include "tests/support/records.h"

namespace {

struct Place {
  const char* operation;
  std::string department;
  std::string name;
};

EmployeeRecord* firstRecord() {
  rewindEmployees();
  return currentEmployee;
}

double addAndTakeBack(const Place& place, EmployeeRecord* last) {
  EmployeeRecord* record = makeEmployee(place.department, place.name);
  currentEmployee = last;
  const double start = nowSeconds();
  linkEmployeeInOrder(record);
  const double seconds = nowSeconds() - start;
  currentEmployee = record;
  unlinkCurrentEmployee();
  currentEmployee = last;
  return seconds;
}

// Where the walk leaves what it read, so that it cannot be optimised away.
volatile unsigned walkSum = 0;

double walkTheList(EmployeeRecord* first) {
  const double start = nowSeconds();
  unsigned sum = 0;
  for (const EmployeeRecord* r = first; r; r = r->next)
    sum += static_cast<unsigned char>(r->name[0]);
  const double seconds = nowSeconds() - start;
  walkSum = sum;
  return seconds;
}

}  // namespace

void benchAdding(const BenchStore& store) {
  loadBenchStore(store);
  EmployeeRecord* const first = firstRecord();
  EmployeeRecord* middle = first;
  for (int i = 0; i < store.employees / 2; ++i) middle = middle->next;
  EmployeeRecord* last = middle;
  while (last->next) last = last->next;
  const Place places[] = {
      {"add an employee sorting first", "Accounts", "Aaron, Abe"},
      {"add an employee in the middle",
       std::string(middle->department, fieldLength(middle->department)),
       std::string(middle->name, fieldLength(middle->name))},
      {"add an employee sorting last", "Zoo", "Zz"},
  };
  for (const Place& place : places) {
    const PairedMedians m = alternate(
        41, [&] { return addAndTakeBack(place, last); }, [&] { return walkTheList(first); });
    addBenchRow({place.operation, store.employees, Unit::kSeconds, m.project, m.limit, 2});
  }
  resetRecordStore();
}
