// Linking a new employee into the loaded list at its place, for a record
// that sorts first, one that ties with the middle record and one that sorts
// last, against the least work that finds and keeps that place: a binary
// search by the list's order in an array of the records, then one insert
// into the array. The cursor stands on the last record before every add, as
// after loading. A sample is a batch of adds of equal records, timed
// together and taken back afterwards; it gives the time of one add.
#include <algorithm>
#include <string>
#include <vector>

#include "bench/bench_groups.h"
#include "bench/bench_table.h"
#include "bench/measure.h"
#include "store/employee_order.h"
#include "store/lists.h"
#include "store/text_field.h"
#include "tests/support/records.h"

namespace {

constexpr int kAddsPerSample = 10;

struct Place {
  const char* operation;
  std::string department;
  std::string name;
};

double addAndTakeBack(const Place& place, EmployeeRecord* last) {
  EmployeeRecord* records[kAddsPerSample];
  for (EmployeeRecord*& record : records) record = makeEmployee(place.department, place.name);
  const double start = nowSeconds();
  for (EmployeeRecord* record : records) {
    currentEmployee = last;
    linkEmployeeInOrder(record);
  }
  const double seconds = nowSeconds() - start;
  for (EmployeeRecord* record : records) {
    currentEmployee = record;
    unlinkCurrentEmployee();
  }
  currentEmployee = last;
  return seconds / kAddsPerSample;
}

// The limit's array: the list's records in order, and room for the batch
// so that no insert has to move the array.
struct FloorArray {
  std::vector<const EmployeeRecord*> records;
  std::vector<const EmployeeRecord*> working;
};

// The place the list's rule gives a new record: right after the first
// equal record, else before the first that sorts after it, else at the end.
double insertInOrder(FloorArray& array, const std::vector<EmployeeRecord*>& batch) {
  array.working = array.records;
  std::vector<const EmployeeRecord*>& working = array.working;
  const double start = nowSeconds();
  for (const EmployeeRecord* record : batch) {
    auto at = std::partition_point(working.begin(), working.end(), [&](const EmployeeRecord* e) {
      return compareEmployeeOrder(*e, *record) < 0;
    });
    if (at != working.end() && compareEmployeeOrder(**at, *record) == 0) ++at;
    working.insert(at, record);
  }
  return (nowSeconds() - start) / kAddsPerSample;
}

}  // namespace

void benchAdding(const BenchStore& store) {
  loadBenchStore(store);
  FloorArray array;
  array.records = employeeListRecords();
  array.working.reserve(array.records.size() + kAddsPerSample);
  EmployeeRecord* const middle = employeeAt(store.employees / 2);
  EmployeeRecord* const last = employeeAt(store.employees - 1);
  currentEmployee = last;
  const Place places[] = {
      {"add an employee sorting first", "Accounts", "Aaron, Abe"},
      {"add an employee in the middle",
       std::string(middle->department, fieldLength(middle->department)),
       std::string(middle->name, fieldLength(middle->name))},
      {"add an employee sorting last", "Zoo", "Zz"},
  };
  for (const Place& place : places) {
    std::vector<EmployeeRecord*> batch;
    for (int i = 0; i < kAddsPerSample; ++i)
      batch.push_back(makeEmployee(place.department, place.name));
    const PairedMedians m = alternate(
        41, [&] { return addAndTakeBack(place, last); },
        [&] { return insertInOrder(array, batch); });
    for (EmployeeRecord* record : batch) delete record;
    addBenchRow({place.operation, store.employees, Unit::kSeconds, m.project, m.limit, 2, m.runs,
                 "a binary search by the list's order in an array of its records, then one "
                 "insert into the array"});
  }
  resetRecordStore();
}
