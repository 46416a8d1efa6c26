// The weeks the ledger holds, one line of ledger_weeks each, ordered by
// store and week (byte order, whatever the engine's collation). Nothing is
// written.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ledger/database.h"

struct RecordedWeek {
  std::string store;
  std::string weekStarting;  // YYYY-MM-DD
  std::int64_t employees = 0;
  double paidHours = 0;
  std::int64_t payrollCents = 0;
  bool hasSales = false;  // false: recorded without sales
  std::int64_t salesCents = 0;
  std::string recordedAt;  // YYYY-MM-DDTHH:MM:SSZ
};

// false with why (one line) when the database refused the statement.
bool listRecordedWeeks(Database& db, std::vector<RecordedWeek>& weeks, std::string& why);
