// Writes a sample store into the current directory: "employee.dat" and, when
// shifts are planned, "depart.dat" with the departments' planned hours and
// wages as the schedule editor would have kept them. It refuses to overwrite
// an existing employee file.
//
//   sample_store                    the demo store's week (tools/demo_week.h),
//                                   for `make demo`
//   sample_store --employees N [--departments D] [--booked-week] [--shifts]
//                                   N made-up employees spread over D
//                                   departments (100 unless given);
//                                   --booked-week books hours for the week,
//                                   --shifts plans a week of shifts
//
// The made-up store is the same for the same options: names, rates and
// hours come from a fixed pseudo-random sequence. Its records are written
// in list order, by department and name, as a save would write them.
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "store/employee_order.h"
#include "store/lists.h"
#include "store/payroll.h"
#include "store/record_files.h"
#include "store/text_field.h"
#include "tools/demo_week.h"

namespace {

constexpr const char* kSurnames[] = {
    "Adams", "Baker",  "Clark", "Davis",  "Evans",  "Foster", "Garcia", "Harris",
    "Ito",   "Jones",  "Khan",  "Lopez",  "Miller", "Nguyen", "Olsen",  "Patel",
    "Quinn", "Rossi",  "Smith", "Turner", "Ueda",   "Vargas", "Walker", "Xu",
    "Young", "Zimmer", "Brown", "Moore",  "Novak",  "Weber",  "Silva",  "Kowalski"};
constexpr const char* kGivenNames[] = {
    "Anna", "Ben",  "Carla", "Dev",  "Emma", "Finn", "Gina", "Hugo", "Iris", "Jon",  "Kira",
    "Liam", "Maya", "Noah",  "Olga", "Paul", "Rosa", "Sam",  "Tara", "Omar", "Vera", "Will"};

// Options of a made-up store; employees 0 means the demo store's week.
struct Options {
  long employees = 0;
  long departments = 100;
  bool bookedWeek = false;
  bool shifts = false;
};

// A fixed pseudo-random sequence (a 64-bit linear congruential generator).
struct Sequence {
  unsigned long long state = 0x2545F4914F6CDD1DULL;
  unsigned next(unsigned bound) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<unsigned>((state >> 33) % bound);
  }
};

EmployeeRecord* madeUpRecord(long number, const Options& options, Sequence& random) {
  auto* r = new EmployeeRecord();
  char text[64];
  std::snprintf(text, sizeof text, "Department %03ld", number % options.departments);
  setField(r->department, text);
  std::snprintf(text, sizeof text, "%s, %s %c.", kSurnames[random.next(std::size(kSurnames))],
                kGivenNames[random.next(std::size(kGivenNames))],
                static_cast<char>('A' + random.next(26)));
  setField(r->name, text);
  std::snprintf(text, sizeof text, "%06ld", 100000 + number);
  setField(r->payrollNumber, text);
  r->baseRate = static_cast<float>(800 + random.next(1700)) / 100;
  const bool fullTime = random.next(3) != 0;
  if (options.bookedWeek) {
    r->regularHours = fullTime ? 40 : static_cast<float>(8 + random.next(25));
    if (fullTime && random.next(4) == 0) r->overtimeHours = static_cast<float>(random.next(9)) / 2;
    if (random.next(10) == 0) r->sickHours = 8;
    if (random.next(20) == 0) r->vacationHours = 8;
  }
  if (options.shifts) {
    r->employment = fullTime ? 'F' : 'P';
    setField(r->lastChanged, "01/08/24");
    const int16_t start = static_cast<int16_t>(6 + random.next(6));
    for (int d = 1; d <= 5; ++d)
      r->schedule[d] = fullTime ? ShiftTime{start, 0, static_cast<int16_t>(start + 8), 30}
                                : ShiftTime{start, 15, static_cast<int16_t>(start + 4), 15};
  }
  return r;
}

// Takes the shifts of the employee under currentEmployee into its
// department's totals, as the schedule editor does shift by shift.
bool planShifts() {
  if (!findOrAddDepartment()) return false;
  EmployeeRecord& r = *currentEmployee;
  for (int d = 0; d < 7; ++d) {
    const ShiftTime planned = r.schedule[d];
    r.schedule[d] = ShiftTime{};
    replaceShift(r, d, planned, *currentDepartment);
  }
  return true;
}

bool sortsBefore(const EmployeeRecord* a, const EmployeeRecord* b) {
  return compareEmployeeOrder(*a, *b) < 0;
}

bool parseCount(const char* text, long low, long high, long* value) {
  char* end = nullptr;
  const long parsed = std::strtol(text, &end, 10);
  if (end == text || *end != 0 || parsed < low || parsed > high) return false;
  *value = parsed;
  return true;
}

bool parseOptions(int argc, char** argv, Options* options) {
  for (int i = 1; i < argc; ++i) {
    const char* option = argv[i];
    if (std::strcmp(option, "--booked-week") == 0) {
      options->bookedWeek = true;
    } else if (std::strcmp(option, "--shifts") == 0) {
      options->shifts = true;
    } else if (std::strcmp(option, "--employees") == 0 && i + 1 < argc) {
      if (!parseCount(argv[++i], 1, 1000000, &options->employees)) return false;
    } else if (std::strcmp(option, "--departments") == 0 && i + 1 < argc) {
      if (!parseCount(argv[++i], 1, 1000, &options->departments)) return false;
    } else {
      return false;
    }
  }
  return options->employees > 0 || (argc == 1);
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parseOptions(argc, argv, &options)) {
    std::fprintf(stderr,
                 "usage: sample_store [--employees N [--departments D] [--booked-week] "
                 "[--shifts]]\n");
    return 2;
  }
  struct stat existing;
  if (::stat(kEmployeeFile, &existing) == 0) {
    std::fprintf(stderr, "%s exists already; nothing written.\n", kEmployeeFile);
    return 1;
  }
  if (options.employees == 0) {
    if (!buildDemoWeek()) return 1;
  } else {
    std::vector<EmployeeRecord*> records;
    Sequence random;
    for (long i = 0; i < options.employees; ++i)
      records.push_back(madeUpRecord(i, options, random));
    std::stable_sort(records.begin(), records.end(), sortsBefore);
    for (EmployeeRecord* r : records) {
      appendEmployee(r);
      if (options.shifts && !planShifts()) return 1;
    }
  }
  const bool saved = saveRecords();
  resetRecordStore();
  if (!saved) {
    std::fprintf(stderr, "Could not write %s.\n", kEmployeeFile);
    return 1;
  }
  return 0;
}
