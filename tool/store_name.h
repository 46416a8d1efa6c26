// The name a store goes by in what payrota-tool writes for more than one
// store: the calendar's event identities and the ledger's weeks. It is the
// name given with --store-name or, without one, the store directory's own
// name (the last part of its real path, so "." names the directory it is).
#pragma once

#include <string>

// given empty: the directory's own name. A directory whose real path cannot
// be found is named by the last part of the path as written; the root
// directory is named "/".
std::string storeNameOf(const std::string& storeDirectory, const std::string& given);
