/*
 * Builds the table definitions of the ledger as a list with a single step, version 1, of four
 * CREATE TABLE statements. The shared column texts are spliced in by concatenation, so each ends
 * in a comma and a space and needs further columns after it. Both are strings constructed at
 * program start, so ledgerSchemaSteps must not be called from another file's static initializer.
 */
#include "ledger/ledger_tables.h"

#include <string>

namespace {

// The key's first columns, every table's.
const std::string kWeekKey = "store TEXT NOT NULL, week_starting TEXT NOT NULL, ";

// The five kinds of hours and the paid hours, of a week and of an employee.
const std::string kHourColumns =
    "regular DOUBLE PRECISION NOT NULL, overtime DOUBLE PRECISION NOT NULL, "
    "sick DOUBLE PRECISION NOT NULL, vacation DOUBLE PRECISION NOT NULL, "
    "other DOUBLE PRECISION NOT NULL, paid_hours DOUBLE PRECISION NOT NULL, ";

}  // namespace

// The primary keys extend the shared pair: ledger_weeks holds one row per store and week, position
// tells employees and department records apart, and day limits an employee to one shift row a day.
// Only the sales_cents columns accept NULL, which keeps a missing figure distinct from zero.
std::vector<SchemaStep> ledgerSchemaSteps() {
  return {
      {1,
       {"CREATE TABLE ledger_weeks (" + kWeekKey +
            "recorded_at TEXT NOT NULL, employees BIGINT NOT NULL, " + kHourColumns +
            "payroll_cents BIGINT NOT NULL, planned_hours DOUBLE PRECISION NOT NULL, "
            "sales_cents BIGINT, "
            "PRIMARY KEY (store, week_starting))",
        "CREATE TABLE ledger_employees (" + kWeekKey +
            "position BIGINT NOT NULL, department TEXT NOT NULL, name TEXT NOT NULL, "
            "payroll_number TEXT NOT NULL, base_rate_cents BIGINT NOT NULL, "
            "employment TEXT NOT NULL, " +
            kHourColumns +
            "wages_cents BIGINT NOT NULL, planned_hours DOUBLE PRECISION NOT NULL, "
            "PRIMARY KEY (store, week_starting, position))",
        "CREATE TABLE ledger_shifts (" + kWeekKey +
            "position BIGINT NOT NULL, day BIGINT NOT NULL, start_time TEXT NOT NULL, "
            "end_time TEXT NOT NULL, hours DOUBLE PRECISION NOT NULL, "
            "PRIMARY KEY (store, week_starting, position, day))",
        "CREATE TABLE ledger_departments (" + kWeekKey +
            "position BIGINT NOT NULL, name TEXT NOT NULL, "
            "sunday DOUBLE PRECISION NOT NULL, monday DOUBLE PRECISION NOT NULL, "
            "tuesday DOUBLE PRECISION NOT NULL, wednesday DOUBLE PRECISION NOT NULL, "
            "thursday DOUBLE PRECISION NOT NULL, friday DOUBLE PRECISION NOT NULL, "
            "saturday DOUBLE PRECISION NOT NULL, planned_hours DOUBLE PRECISION NOT NULL, "
            "planned_wages_cents BIGINT NOT NULL, sales_cents BIGINT, "
            "PRIMARY KEY (store, week_starting, position))"}},
  };
}
