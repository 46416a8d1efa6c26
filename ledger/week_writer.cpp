/*
 * Stores one week of a store as a row in ledger_weeks with detail rows in three other tables, or
 * removes it again. The two public functions each open a transaction, hand the work to a helper
 * that stops at its first failure, then commit or roll back. The helpers neither begin nor end a
 * transaction, so they need one already open. In each statement the key is the store as $1 and the
 * week's date as $2. Details are not updated in place: the old rows are deleted and the new ones
 * inserted.
 */
#include "ledger/week_writer.h"

#include <memory>

namespace {

// The tables that hold a week's rows beside its row in ledger_weeks.
constexpr const char* kDetailTables[] = {"ledger_employees", "ledger_shifts", "ledger_departments"};

// An absent amount is bound as std::monostate, which keeps "not given" apart from zero cents.
SqlValue cents(const std::optional<std::int64_t>& value) {
  return value ? SqlValue(*value) : SqlValue(std::monostate{});
}

// The order must match the columns regular to paid_hours: $5 to $10 in kUpsertWeek, $9 to $14 in
// kInsertEmployee. Callers push the values before those first.
void appendHours(std::vector<SqlValue>& values, const LedgerHours& hours) {
  for (const double h :
       {hours.regular, hours.overtime, hours.sick, hours.vacation, hours.other, hours.paid})
    values.emplace_back(h);
}

// excluded is the row the insert tried to add, so a second recording overwrites each column
// outside the key. The conflict clause needs a unique constraint on (store, week_starting).
const char* kUpsertWeek =
    "INSERT INTO ledger_weeks (store, week_starting, recorded_at, employees, regular, overtime, "
    "sick, vacation, other, paid_hours, payroll_cents, planned_hours, sales_cents) "
    "VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13) "
    "ON CONFLICT (store, week_starting) DO UPDATE SET recorded_at = excluded.recorded_at, "
    "employees = excluded.employees, regular = excluded.regular, "
    "overtime = excluded.overtime, sick = excluded.sick, vacation = excluded.vacation, "
    "other = excluded.other, paid_hours = excluded.paid_hours, "
    "payroll_cents = excluded.payroll_cents, planned_hours = excluded.planned_hours, "
    "sales_cents = excluded.sales_cents";

const char* kInsertEmployee =
    "INSERT INTO ledger_employees (store, week_starting, position, department, name, "
    "payroll_number, base_rate_cents, employment, regular, overtime, sick, vacation, other, "
    "paid_hours, wages_cents, planned_hours) "
    "VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, $14, $15, $16)";

const char* kInsertShift =
    "INSERT INTO ledger_shifts (store, week_starting, position, day, start_time, end_time, hours) "
    "VALUES ($1, $2, $3, $4, $5, $6, $7)";

const char* kInsertDepartment =
    "INSERT INTO ledger_departments (store, week_starting, position, name, sunday, monday, "
    "tuesday, wednesday, thursday, friday, saturday, planned_hours, planned_wages_cents, "
    "sales_cents) "
    "VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, $14)";

// The table name is joined into the text because a placeholder can stand only for a value; callers
// pass fixed names from this code.
bool deleteFrom(Database& db, const char* table, const std::vector<SqlValue>& key,
                std::string& why) {
  return db.run(std::string("DELETE FROM ") + table + " WHERE store = $1 AND week_starting = $2",
                key, why);
}

// Deletes the week's rows from the tables other than ledger_weeks.
bool deleteDetails(Database& db, const std::vector<SqlValue>& key, std::string& why) {
  for (const char* table : kDetailTables)
    if (!deleteFrom(db, table, key, why)) return false;
  return true;
}

// The callback runs only when a row comes back, so an absent week leaves exists false. A failed
// query shows in the return value, not in exists.
bool weekExists(Database& db, const std::vector<SqlValue>& key, bool& exists, std::string& why) {
  exists = false;
  return db.run("SELECT 1 FROM ledger_weeks WHERE store = $1 AND week_starting = $2", key, why,
                [&](const SqlRow&) { exists = true; });
}

// Expects the week's old details to be gone, since these inserts have no conflict clause. One
// values vector serves all three loops and is assigned afresh for each row, so nothing carries
// over from the row before.
bool insertRows(Database& db, const LedgerWeek& week, std::string& why) {
  const std::unique_ptr<SqlStatement> employee = db.prepare(kInsertEmployee, why);
  if (!employee) return false;
  std::vector<SqlValue> values;
  for (std::size_t i = 0; i < week.employees.size(); ++i) {
    const LedgerEmployee& e = week.employees[i];
    values = {week.store,
              week.weekStarting,
              static_cast<std::int64_t>(i),
              e.department,
              e.name,
              e.payrollNumber,
              e.baseRateCents,
              e.employment};
    // Eight values are in place, so the six hours fill $9 to $14, wages $15 and planned hours $16.
    appendHours(values, e.hours);
    values.emplace_back(e.wagesCents);
    values.emplace_back(e.plannedHours);
    if (!employee->run(values, why)) return false;
  }
  const std::unique_ptr<SqlStatement> shift = db.prepare(kInsertShift, why);
  if (!shift) return false;
  for (const LedgerShift& s : week.shifts) {
    // The position comes from the shift itself, whereas employees and departments are numbered by
    // their index, from 0.
    values = {
        week.store, week.weekStarting, s.position, static_cast<std::int64_t>(s.day), s.start, s.end,
        s.hours};
    if (!shift->run(values, why)) return false;
  }
  const std::unique_ptr<SqlStatement> department = db.prepare(kInsertDepartment, why);
  if (!department) return false;
  for (std::size_t i = 0; i < week.departments.size(); ++i) {
    const LedgerDepartment& d = week.departments[i];
    values = {week.store, week.weekStarting, static_cast<std::int64_t>(i), d.name};
    // Seven values, Sunday first, must come from dayHours to fill $5 to $11; another count would
    // shift the planned figures and sales off $12 to $14.
    for (const double hours : d.dayHours) values.emplace_back(hours);
    values.emplace_back(d.plannedHours);
    values.emplace_back(d.plannedWagesCents);
    values.push_back(cents(d.salesCents));
    if (!department->run(values, why)) return false;
  }
  return true;
}

bool writeWeek(Database& db, const LedgerWeek& week, bool& replaced, std::string& why) {
  const std::vector<SqlValue> key{week.store, week.weekStarting};
  // Asked before the upsert: afterwards the row exists either way and replaced would always be
  // true.
  if (!weekExists(db, key, replaced, why)) return false;
  std::vector<SqlValue> values{week.store, week.weekStarting, week.recordedAt,
                               static_cast<std::int64_t>(week.employees.size())};
  appendHours(values, week.hours);
  values.emplace_back(week.payrollCents);
  values.emplace_back(week.plannedHours);
  values.push_back(cents(week.salesCents));
  // The week's row first: on PostgreSQL the upsert locks it, so that a
  // second recording of the week waits until this one is committed.
  return db.run(kUpsertWeek, values, why) && deleteDetails(db, key, why) &&
         insertRows(db, week, why);
}

bool removeWeek(Database& db, const std::vector<SqlValue>& key, ForgottenWeek& forgotten,
                std::string& why) {
  forgotten = ForgottenWeek{};
  // The figures are read before the deletes, while the row is still there to report.
  if (!db.run("SELECT employees, payroll_cents FROM ledger_weeks "
              "WHERE store = $1 AND week_starting = $2",
              key, why, [&](const SqlRow& row) {
                forgotten.found = true;
                forgotten.employees = row.integer(0);
                forgotten.payrollCents = row.integer(1);
              }))
    return false;
  // An absent week is a success with nothing deleted; found tells the caller which case it was.
  if (!forgotten.found) return true;
  return deleteDetails(db, key, why) && deleteFrom(db, "ledger_weeks", key, why);
}

}  // namespace

bool recordWeek(Database& db, const LedgerWeek& week, bool& replaced, std::string& why) {
  if (!db.begin(why)) return false;
  if (!writeWeek(db, week, replaced, why)) {
    db.rollback();
    return false;
  }
  // replaced is set before the writes, so it means something only when this returns true.
  return db.commit(why);
}

bool forgetWeek(Database& db, const std::string& store, const std::string& weekStarting,
                ForgottenWeek& forgotten, std::string& why) {
  if (!db.begin(why)) return false;
  if (!removeWeek(db, {store, weekStarting}, forgotten, why)) {
    db.rollback();
    return false;
  }
  if (!forgotten.found) {
    db.rollback();
    return true;
  }
  return db.commit(why);
}
