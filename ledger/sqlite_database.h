// The SQLite engine of the ledger: one file, in WAL mode with a busy
// timeout once it is known to be a ledger or new, so that a file that is
// something else is read and never changed.
#pragma once

#include <memory>
#include <string>

#include "ledger/database.h"

// path: the file as given after "sqlite:".
std::unique_ptr<Database> openSqliteDatabase(const std::string& path, const OpenOptions& options,
                                             std::string& why);
