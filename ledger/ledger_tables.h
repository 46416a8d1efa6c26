// The ledger's tables, written once for SQLite and PostgreSQL in portable
// types (TEXT, BIGINT, DOUBLE PRECISION). Every key starts with (store,
// week_starting); week_starting is YYYY-MM-DD, a Sunday. Money is whole
// cents, hours the store's floats widened to double, names UTF-8.
//
//   ledger_weeks        one row per recorded week: when it was recorded,
//                       the employees, the sums of their hours, the
//                       payroll (the sum of their cents), the planned
//                       hours and the sales (NULL: recorded without)
//   ledger_employees    one row per employee, by its 0-based list position
//   ledger_shifts       one row per employee and day with a shift
//   ledger_departments  one row per department record, in file order, with
//                       its sales (NULL: none recorded)
//
// No foreign keys: a week is removed by naming every table.
#pragma once

#include <vector>

#include "ledger/schema_version.h"

// The version the last step makes.
inline constexpr int kLedgerSchemaVersion = 1;

// The steps from an empty database to kLedgerSchemaVersion.
std::vector<SchemaStep> ledgerSchemaSteps();
