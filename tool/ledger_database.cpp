/*
 * Settles on one URL, trying the next source only while the text is still empty, so a variable set
 * to nothing falls through to the default file; refuseLink goes with that default alone.
 */
#include "tool/ledger_database.h"

#include <cstdlib>

#include "store/store_reader.h"

std::unique_ptr<Database> openLedger(const std::string& given, const std::string& store,
                                     bool create, std::string& why) {
  OpenOptions options;
  options.create = create;
  std::string url = given;
  if (url.empty()) {
    const char* environment = std::getenv(kLedgerEnvironment);
    if (environment != nullptr) url = environment;
  }
  if (url.empty()) {
    url = "sqlite:" + storePath(store, kDefaultLedgerFile);
    options.refuseLink = true;
  }
  return openDatabase(url, options, why);
}
