// The ledger a `payrota-tool ledger` command works on: the URL given with
// --database, else the environment's PAYROTA_LEDGER (when not empty), else
// the store's own sqlite:<store>/ledger.sqlite, which is never opened
// through a symbolic link in its place.
#pragma once

#include <memory>
#include <string>

#include "ledger/database.h"

inline constexpr const char* kLedgerEnvironment = "PAYROTA_LEDGER";
inline constexpr const char* kDefaultLedgerFile = "ledger.sqlite";

// given: the --database value, empty when not given. create false: a
// missing SQLite file is an error, not a new ledger. why: one line.
std::unique_ptr<Database> openLedger(const std::string& given, const std::string& store,
                                     bool create, std::string& why);
