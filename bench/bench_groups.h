// The groups of measurements of `make bench`. Each measures the project
// against its limit on one store and adds its rows to the table.
#pragma once

#include "bench/bench_store.h"

// Loading both record files and saving them again.
void benchLoadAndSave(const BenchStore& store);
// The weekly report, the schedule and the employee listing.
void benchReports(const BenchStore& store);
// Linking a new employee that sorts first, in the middle and last.
void benchAdding(const BenchStore& store);
// The keys of the employee statistics list at the end of the list.
void benchBrowserKeys(const BenchStore& store);
// The main program's start up to its password prompt.
void benchStartUp(const BenchStore& store);
// The main program's peak resident memory over a run that saves.
void benchPeakMemory(const BenchStore& store, const BenchStore& empty);
// Bytes sent to the terminal for single keys.
void benchKeyBytes(const BenchStore& store);
// Keys of the hours list on a pseudo-terminal, against replaying their bytes.
void benchPtyKeys(const BenchStore& store);
// payrota-tool's hours export as CSV.
void benchExport(const BenchStore& store);
// payrota-tool's calendar of the week: its time and its peak memory.
void benchCalendar(const BenchStore& store);
// payrota-tool's rota of the week as a PDF: its time and its peak memory.
void benchRota(const BenchStore& store);
// payrota-tool's ledger record into a new SQLite ledger.
void benchLedgerRecord(const BenchStore& store);
// payrota-tool's ledger report over 52 recorded weeks (the 1,000-employee
// store only).
void benchLedgerReport(const BenchStore& store);
