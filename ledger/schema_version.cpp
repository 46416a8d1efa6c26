/*
 * Decides from a database's table list and its ledger_meta row whether it is empty, a ledger at
 * some version, or something to refuse. prepareSchema does this inside a write transaction and
 * then runs the missing steps, so that the new tables and the new version are committed together
 * or not at all. checkSchema makes the same decision for readers, without a transaction of its own
 * or any write. Both go through readState and then knownVersion, and a false result comes with its
 * reason in why.
 */
#include "ledger/schema_version.h"

#include <algorithm>
#include <charconv>

namespace {

// The key of the advisory lock that keeps two PostgreSQL sessions from
// preparing the ledger's tables at once ("PRLEDGER" in ASCII).
constexpr std::int64_t kSchemaLockKey = 0x50524c4544474552;

// What the database holds: no version (0) and no ledger tables, a ledger at
// some version, or something that is not a ledger (false with why).
struct SchemaState {
  bool empty = true;
  int version = 0;
};

// Version 0 comes only with empty set to true, because a stored version below 1 is refused as
// unreadable.
bool readState(Database& db, SchemaState& state, std::string& why) {
  std::vector<std::string> tables;
  const std::string listing =
      db.engine() == Engine::kSqlite
          ? "SELECT name FROM sqlite_master WHERE type = 'table'"
          : "SELECT tablename FROM pg_catalog.pg_tables WHERE schemaname = current_schema()";
  if (!db.run(listing, {}, why, [&](const SqlRow& row) { tables.push_back(row.text(0)); }))
    return false;
  const bool hasMeta = std::find(tables.begin(), tables.end(), "ledger_meta") != tables.end();
  if (!hasMeta) {
    // A SQLite ledger is a file of its own; a PostgreSQL database may hold
    // other programs' tables beside the ledger's.
    const bool foreign =
        db.engine() == Engine::kSqlite
            ? !tables.empty()
            : std::any_of(tables.begin(), tables.end(),
                          [](const std::string& table) { return table.rfind("ledger_", 0) == 0; });
    if (foreign) {
      why = db.name() + " is not a ledger: it holds tables but no ledger_meta";
      return false;
    }
    // Resets the caller's state to the defaults, empty and version 0, which makes every step count
    // as missing.
    state = {};
    return true;
  }
  std::string value;
  bool found = false;
  if (!db.run("SELECT value FROM ledger_meta WHERE key = $1", {std::string("schema_version")}, why,
              [&](const SqlRow& row) {
                value = row.text(0);
                found = true;
              }))
    return false;
  int version = 0;
  // The whole value must be a number: "3" passes, while "3x", an empty value and one too large for
  // an int are refused.
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), version);
  if (!found || error != std::errc() || end != value.data() + value.size() || version < 1) {
    why = "the ledger " + db.name() + " has no readable schema version in ledger_meta";
    return false;
  }
  state.empty = false;
  state.version = version;
  return true;
}

bool knownVersion(const Database& db, const SchemaState& state, int known, std::string& why) {
  if (state.version <= known) return true;
  why = "the ledger " + db.name() + " has schema version " + std::to_string(state.version) +
        "; this payrota-tool knows " + std::to_string(known) + " at most";
  return false;
}

// Stops at the first failure and leaves undoing the earlier statements to the caller's rollback.
bool runStatements(Database& db, const std::vector<std::string>& statements, std::string& why) {
  for (const std::string& statement : statements)
    if (!db.run(statement, {}, why)) return false;
  return true;
}

// Inside the write transaction: from the state read to the last version.
bool bringUpToDate(Database& db, const std::vector<SchemaStep>& steps, std::string& why,
                   bool& changed) {
  SchemaState state;
  if (!readState(db, state, why) || !knownVersion(db, state, steps.back().version, why))
    return false;
  // knownVersion has ruled out a newer ledger, so the version is either below the last step's or
  // equal to it.
  changed = state.version < steps.back().version;
  if (!changed) return true;
  if (state.empty &&
      !db.run("CREATE TABLE ledger_meta (key TEXT PRIMARY KEY, value TEXT NOT NULL)", {}, why))
    return false;
  // A ledger at version 1 with steps up to 3 runs steps 2 and 3; an empty database, at 0, runs
  // them all.
  for (const SchemaStep& step : steps)
    if (step.version > state.version && !runStatements(db, step.statements, why)) return false;
  const std::string version = std::to_string(steps.back().version);
  // Only a new ledger_meta lacks the schema_version row, hence INSERT there and UPDATE for an
  // existing ledger.
  return state.empty ? db.run("INSERT INTO ledger_meta (key, value) VALUES ($1, $2)",
                              {std::string("schema_version"), version}, why)
                     : db.run("UPDATE ledger_meta SET value = $2 WHERE key = $1",
                              {std::string("schema_version"), version}, why);
}

}  // namespace

bool prepareSchema(Database& db, const std::vector<SchemaStep>& steps, std::string& why) {
  // bringUpToDate takes the last step's version as the newest and runs the steps in list order,
  // which is right only if they count up from 1 without gaps.
  for (std::size_t index = 0; index < steps.size(); ++index) {
    if (steps[index].version != static_cast<int>(index) + 1) {
      why = "the ledger's schema steps do not run 1, 2, 3, ...";
      return false;
    }
  }
  if (steps.empty()) {
    why = "the ledger's schema has no steps";
    return false;
  }
  if (!db.begin(why)) return false;
  // The lock must be held before the state is read, so that a session which waited here sees the
  // tables the other one committed. It ends with the transaction, so no path has to release it.
  if (db.engine() == Engine::kPostgres &&
      !db.run("SELECT pg_advisory_xact_lock($1)", {kSchemaLockKey}, why)) {
    db.rollback();
    return false;
  }
  bool changed = false;
  if (!bringUpToDate(db, steps, why, changed)) {
    db.rollback();
    return false;
  }
  // Nothing was written, so rolling back merely ends the transaction and still counts as success.
  if (!changed) {
    db.rollback();
    return true;
  }
  return db.commit(why);
}

// empty is set only on success; after a refusal it keeps the caller's value.
bool checkSchema(Database& db, int known, bool& empty, std::string& why) {
  SchemaState state;
  if (!readState(db, state, why) || !knownVersion(db, state, known, why)) return false;
  empty = state.empty;
  return true;
}
