// Recording and forgetting weeks in a ledger whose schema is current
// (prepareSchema with ledgerSchemaSteps()). Each is one write transaction:
// a failure rolls it back, so the ledger holds the whole week or what it
// held before. The rows go in through one prepared statement per table;
// every value is bound.
#pragma once

#include <string>

#include "ledger/database.h"
#include "ledger/ledger_week.h"

// Writes the week, replacing a week recorded before for the same store and
// date (replaced then true). The week's row is written first, with an
// upsert, so that two recordings of one week wait for each other.
bool recordWeek(Database& db, const LedgerWeek& week, bool& replaced, std::string& why);

// What forgetWeek removed.
struct ForgottenWeek {
  bool found = false;
  std::int64_t employees = 0;
  std::int64_t payrollCents = 0;
};

// Removes the store's week from every table; found false (nothing
// written) when there is none.
bool forgetWeek(Database& db, const std::string& store, const std::string& weekStarting,
                ForgottenWeek& forgotten, std::string& why);
