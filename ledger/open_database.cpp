// Opening the ledger's database from its URL: the engine is the URL's scheme.
#include "ledger/database.h"
#include "ledger/postgres_database.h"
#include "ledger/sqlite_database.h"

namespace {

bool startsWith(const std::string& text, const std::string& prefix) {
  return text.rfind(prefix, 0) == 0;
}

}  // namespace

std::unique_ptr<Database> openDatabase(const std::string& url, const OpenOptions& options,
                                       std::string& why) {
  if (startsWith(url, "sqlite:")) return openSqliteDatabase(url.substr(7), options, why);
  if (startsWith(url, "postgresql://") || startsWith(url, "postgres://"))
    return openPostgresDatabase(url, why);
  // The URL is not repeated whole: a mistyped PostgreSQL URI may hold a
  // password.
  const std::size_t colon = url.find(':');
  if (colon != std::string::npos)
    why = "cannot open the ledger: a database URL beginning \"" + url.substr(0, colon + 1) +
          "\" is neither sqlite:PATH nor postgresql://...";
  else
    why =
        "cannot open the ledger: a database URL is sqlite:PATH or postgresql://..., not a "
        "bare name";
  return nullptr;
}
