// Recorded weeks written straight into a ledger's tables through the
// Database interface, for the tests of what reads them: each week's row of
// ledger_weeks is the sum of its employees, its sales the sum of its
// departments' (NULL when the week has none).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ledger/database.h"
#include "ledger/ledger_tables.h"
#include "ledger/schema_version.h"

// Builds a ledger for a test from plain structs. makeLedger opens the database, prepares its
// schema and passes each week to insertWeek, which writes the employees, then the departments, and
// last the week's own row from the sums gathered on the way. An item's index in its vector becomes
// its position in the table, so the order given by the test is kept. A failed statement is
// reported by runOrFail, which returns only from itself, so the inserts after it still run.
struct FixtureEmployee {
  std::string department, name, number;
  double regular = 0, overtime = 0, sick = 0, vacation = 0, other = 0;
  // Stored as given and not worked out from the hours, so a test must choose wages that suit them.
  std::int64_t wagesCents = 0;
};

struct FixtureDepartment {
  std::string name;
  // Empty is stored as NULL, which differs from sales of 0.
  std::optional<std::int64_t> salesCents;
};

struct FixtureWeek {
  std::string store, week;
  std::vector<FixtureEmployee> employees;
  std::vector<FixtureDepartment> departments;
};

inline void runOrFail(Database& db, const std::string& sql, const std::vector<SqlValue>& values) {
  std::string why;
  ASSERT_TRUE(db.run(sql, values, why)) << why << "\n" << sql;
}

inline void insertWeek(Database& db, const FixtureWeek& week) {
  // The order is regular, overtime, sick, vacation, other, paid, the same as in hours below and in
  // the parameters $5 to $10 of the week's row.
  double sums[6] = {};
  std::int64_t payroll = 0;
  for (std::size_t i = 0; i < week.employees.size(); ++i) {
    const FixtureEmployee& e = week.employees[i];
    // Sick, vacation and other hours stay out: 40 regular, 5 overtime and 8 sick give 45 paid
    // hours.
    const double paid = e.regular + e.overtime;
    const double hours[6] = {e.regular, e.overtime, e.sick, e.vacation, e.other, paid};
    for (int h = 0; h < 6; ++h) sums[h] += hours[h];
    payroll += e.wagesCents;
    runOrFail(db,
              "INSERT INTO ledger_employees (store, week_starting, position, department, name, "
              "payroll_number, base_rate_cents, employment, regular, overtime, sick, vacation, "
              "other, paid_hours, wages_cents, planned_hours) VALUES ($1, $2, $3, $4, $5, $6, "
              "1000, 'full', $7, $8, $9, $10, $11, $12, $13, 0)",
              {week.store, week.week, static_cast<std::int64_t>(i), e.department, e.name, e.number,
               e.regular, e.overtime, e.sick, e.vacation, e.other, paid, e.wagesCents});
  }
  std::optional<std::int64_t> sales;
  for (std::size_t i = 0; i < week.departments.size(); ++i) {
    const FixtureDepartment& d = week.departments[i];
    // The sum starts to exist with the first department that has sales: none and 500 give 500, a
    // lone 0 gives 0, and only departments without sales leave it empty, hence NULL.
    if (d.salesCents) sales = sales.value_or(0) + *d.salesCents;
    runOrFail(db,
              "INSERT INTO ledger_departments (store, week_starting, position, name, sunday, "
              "monday, tuesday, wednesday, thursday, friday, saturday, planned_hours, "
              "planned_wages_cents, sales_cents) VALUES ($1, $2, $3, $4, 0, 0, 0, 0, 0, 0, 0, 0, "
              "0, $5)",
              {week.store, week.week, static_cast<std::int64_t>(i), d.name,
               d.salesCents ? SqlValue(*d.salesCents) : SqlValue()});
  }
  // The time of recording is made from the week's date and a fixed time of day, so the rows are
  // the same on every run.
  runOrFail(db,
            "INSERT INTO ledger_weeks (store, week_starting, recorded_at, employees, regular, "
            "overtime, sick, vacation, other, paid_hours, payroll_cents, planned_hours, "
            "sales_cents) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, 0, $12)",
            {week.store, week.week, week.week + "T18:30:05Z",
             static_cast<std::int64_t>(week.employees.size()), sums[0], sums[1], sums[2], sums[3],
             sums[4], sums[5], payroll, sales ? SqlValue(*sales) : SqlValue()});
}

// A new ledger at url holding the weeks.
inline std::unique_ptr<Database> makeLedger(const std::string& url,
                                            const std::vector<FixtureWeek>& weeks) {
  std::string why;
  std::unique_ptr<Database> db = openDatabase(url, OpenOptions{}, why);
  EXPECT_NE(db, nullptr) << why;
  // EXPECT_NE does not leave the function, and the ASSERT macros cannot be used in one that
  // returns a value, so the null is handled here and passed on to the caller.
  if (db == nullptr) return nullptr;
  EXPECT_TRUE(prepareSchema(*db, ledgerSchemaSteps(), why)) << why;
  for (const FixtureWeek& week : weeks) insertWeek(*db, week);
  return db;
}
