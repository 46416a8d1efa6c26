// Fuzz target: a store as payrota-tool reads it. The first two bytes give
// how much of the rest is employee.dat; the remainder is depart.dat. The
// records are decoded as the tool decodes them, looked over by check, and
// every export is written as CSV and as JSON, whatever the fields hold.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "store/store_reader.h"
#include "tool/csv.h"
#include "tool/exports.h"
#include "tool/json_table.h"
#include "tool/store_check.h"

namespace {

// Every line of a CSV text ends in CR LF.
void checkCsv(const std::string& csv) {
  FUZZ_CHECK(csv.size() >= 2 && csv.compare(csv.size() - 2, 2, "\r\n") == 0,
             "CSV does not end in CR LF");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::size_t split = (static_cast<std::size_t>(data[0]) | (data[1] << 8)) % (size - 1);
  StoreFile employees{"employee.dat", true, std::vector<uint8_t>(data + 2, data + 2 + split), {}};
  StoreFile departments{
      "depart.dat", (data[0] & 1) == 0, std::vector<uint8_t>(data + 2 + split, data + size), {}};
  if (!departments.found) departments.bytes.clear();

  const std::vector<EmployeeRecord> staff = decodeEmployees(employees.bytes);
  const std::vector<DepartmentRecord> plans = decodeDepartments(departments.bytes);
  FUZZ_CHECK(staff.size() == employees.bytes.size() / kEmployeeRecordSize,
             "not one employee per whole record");
  FUZZ_CHECK(plans.size() == departments.bytes.size() / kDepartmentRecordSize,
             "not one department per whole record");

  const std::vector<std::string> findings = checkStore(employees, departments).damage;
  const bool wholeRecords = employees.bytes.size() % kEmployeeRecordSize == 0 &&
                            departments.bytes.size() % kDepartmentRecordSize == 0;
  FUZZ_CHECK(wholeRecords || !findings.empty(), "a torn file passed the check");

  for (const Table& table :
       {employeesTable(staff), hoursTable(staff, false), hoursTable(staff, true),
        scheduleTable(staff), departmentsTable(plans)}) {
    checkCsv(tableAsCsv(table));
    const std::string json = tableAsJson(table);
    FUZZ_CHECK(!json.empty() && json.front() == '[', "JSON is not an array");
  }
  return 0;
}
