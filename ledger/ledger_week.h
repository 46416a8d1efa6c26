// One store's week as the ledger keeps it: the rows of its four tables
// (ledger/ledger_tables.h) in plain fields, ready to be written. Money is
// whole cents, hours doubles, texts UTF-8. The week's sums are those of
// its employees (payrollCents the sum of their wagesCents).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The five kinds of hours of an employee or of the week, and the paid ones
// (regular plus overtime).
struct LedgerHours {
  double regular = 0, overtime = 0, sick = 0, vacation = 0, other = 0, paid = 0;
};

struct LedgerEmployee {
  std::string department, name, payrollNumber;
  std::int64_t baseRateCents = 0;
  std::string employment;  // "full", "part" or "" while not set
  LedgerHours hours;
  std::int64_t wagesCents = 0;
  double plannedHours = 0;
};

struct LedgerShift {
  std::int64_t position = 0;  // the employee's
  int day = 0;                // 0 Sunday to 6 Saturday
  std::string start, end;     // "HH:MM" as stored
  double hours = 0;
};

struct LedgerDepartment {
  std::string name;
  std::array<double, 7> dayHours{};  // Sunday to Saturday
  double plannedHours = 0;
  std::int64_t plannedWagesCents = 0;
  std::optional<std::int64_t> salesCents;
};

struct LedgerWeek {
  std::string store;
  std::string weekStarting;               // YYYY-MM-DD, a Sunday
  std::string recordedAt;                 // YYYY-MM-DDTHH:MM:SSZ
  std::vector<LedgerEmployee> employees;  // list order: position is the index
  std::vector<LedgerShift> shifts;
  std::vector<LedgerDepartment> departments;  // file order
  LedgerHours hours;
  std::int64_t payrollCents = 0;
  double plannedHours = 0;
  std::optional<std::int64_t> salesCents;
};
