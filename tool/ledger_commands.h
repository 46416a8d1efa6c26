// `payrota-tool ledger record` and `ledger forget`: a store's current week
// into the ledger (ledger/week_writer.h) and out again. Exit statuses as the
// other commands: 0 done (one line on out), 1 failed (one line
// "payrota-tool: ..." on err, nothing written), 2 a usage error.
//
// record prints
//   Recorded STORE, week starting YYYY-MM-DD: N employees, payroll P, sales S
// ("Replaced ..." when it replaced the week recorded before; "no sales" when
// it has none), amounts with two decimals and the thousands grouped. forget
// prints "Forgot STORE, week starting YYYY-MM-DD: N employees, payroll P".
#pragma once

#include <string>

#include "tool/commands.h"

struct LedgerOptions {
  std::string database;      // --database; empty: PAYROTA_LEDGER or the default
  std::string weekStarting;  // YYYY-MM-DD, a Sunday
  std::string sales;         // record --sales; empty: from weekly.rpt
  bool salesGiven = false;
  std::string storeName;  // the store's name in the ledger
};

// Records the current week of the store in directory store. Its sales come
// from --sales or else from weekly.rpt when that is the report of these
// hours; otherwise the week is recorded without sales and a warning line
// says why.
int runLedgerRecord(const std::string& store, const LedgerOptions& options, ToolStreams streams);

// Removes the week of options.storeName from the ledger; 1 when it holds
// no such week.
int runLedgerForget(const std::string& store, const LedgerOptions& options, ToolStreams streams);
