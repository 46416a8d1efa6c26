// The PostgreSQL engine of the ledger, through libpq: one connection, text
// parameters and results, a connect timeout, and one-line messages that
// name the server by its URI without the password.
#pragma once

#include <memory>
#include <string>

#include "ledger/database.h"

// uri: a libpq connection URI, postgresql://... or postgres://...
std::unique_ptr<Database> openPostgresDatabase(const std::string& uri, std::string& why);
