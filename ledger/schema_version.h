// The versions of the ledger's tables. The version lives in
// ledger_meta(key TEXT PRIMARY KEY, value TEXT NOT NULL), row
// ('schema_version', 'N'), which prepareSchema makes itself. A database is a
// ledger when it holds ledger_meta; an empty one may become one. Anything
// else (SQLite: a database with other tables; PostgreSQL: ledger_* tables
// without ledger_meta) is refused and never written.
#pragma once

#include <string>
#include <vector>

#include "ledger/database.h"

// One version of the ledger's tables: the statements that take a ledger of
// version - 1 (or an empty database, for version 1) to this version.
struct SchemaStep {
  int version;
  std::vector<std::string> statements;
};
// Makes db a ledger at the last step's version, in one write transaction that
// concurrent processes cannot both run (PostgreSQL: an advisory transaction
// lock; SQLite: BEGIN IMMEDIATE): creates it in an empty database, upgrades an
// older one step by step, leaves a current one alone. Refused with why, and
// nothing written: a database that is not a ledger (SQLite: a file that is
// not a database, or one with tables but no ledger_meta; PostgreSQL:
// ledger_* tables without ledger_meta), or one whose version is newer than
// the steps know ("the ledger NAME has schema version 3; this payrota-tool
// knows 1 at most"). The steps' versions run 1, 2, 3, ...
bool prepareSchema(Database& db, const std::vector<SchemaStep>& steps, std::string& why);
// For readers: true when db is a ledger this tool can read (version <= the
// steps' last); an empty database reads as a ledger with no weeks (empty
// true). Writes nothing.
bool checkSchema(Database& db, int knownVersion, bool& empty, std::string& why);
