// The values both engines store alike. A text holding a NUL byte is
// refused by both: PostgreSQL's text cannot hold one, and a ledger must
// read the same whichever engine holds it.
#pragma once

#include <string>
#include <vector>

#include "ledger/database.h"

// false with why naming the database by name.
bool storableValues(const std::vector<SqlValue>& values, const std::string& name, std::string& why);
