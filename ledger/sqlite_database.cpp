#include "ledger/sqlite_database.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>
#include <utility>

#include "ledger/one_line.h"
#include "ledger/storable_values.h"

namespace {

// How long a writer waits for another one's transaction to end.
constexpr int kBusyTimeoutMilliseconds = 10000;

class SqliteRow : public SqlRow {
 public:
  explicit SqliteRow(sqlite3_stmt* statement) : statement_(statement) {}
  int columns() const override { return sqlite3_column_count(statement_); }
  bool isNull(int column) const override {
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
  }
  std::int64_t integer(int column) const override {
    return sqlite3_column_int64(statement_, column);
  }
  double real(int column) const override { return sqlite3_column_double(statement_, column); }
  std::string text(int column) const override {
    const unsigned char* bytes = sqlite3_column_text(statement_, column);
    if (!bytes) return {};
    return std::string(reinterpret_cast<const char*>(bytes),
                       static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)));
  }

 private:
  sqlite3_stmt* statement_;
};

// The parameter's number: "$N" gives N, anything else 0.
int parameterNumber(const char* name) {
  if (!name || name[0] != '$') return 0;
  int number = 0;
  const char* end = name + std::strlen(name);
  auto [stop, error] = std::from_chars(name + 1, end, number);
  if (error != std::errc() || stop != end || number < 1) return 0;
  return number;
}

class SqliteConnection;

class SqliteStatement : public SqlStatement {
 public:
  SqliteStatement(SqliteConnection& connection, sqlite3_stmt* statement)
      : connection_(connection), statement_(statement) {}
  ~SqliteStatement() override { sqlite3_finalize(statement_); }
  bool run(const std::vector<SqlValue>& values, std::string& why,
           const RowHandler& onRow = {}) override;

 private:
  bool bind(const std::vector<SqlValue>& values, std::string& why);

  SqliteConnection& connection_;
  sqlite3_stmt* statement_;
};

class SqliteConnection : public Database {
 public:
  SqliteConnection(sqlite3* handle, std::string name) : handle_(handle), name_(std::move(name)) {}
  ~SqliteConnection() override {
    rollback();
    sqlite3_close_v2(handle_);
  }
  Engine engine() const override { return Engine::kSqlite; }
  const std::string& name() const override { return name_; }

  bool run(const std::string& sql, const std::vector<SqlValue>& values, std::string& why,
           const RowHandler& onRow = {}) override {
    std::unique_ptr<SqlStatement> statement = prepare(sql, why);
    return statement && statement->run(values, why, onRow);
  }

  std::unique_ptr<SqlStatement> prepare(const std::string& sql, std::string& why) override {
    sqlite3_stmt* statement = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(handle_, sql.c_str(), static_cast<int>(sql.size()), &statement, &tail) !=
        SQLITE_OK) {
      fail(why);
      return nullptr;
    }
    if (!statement) {
      why = "ledger " + name_ + ": an empty statement";
      return nullptr;
    }
    for (; tail && *tail; ++tail) {
      if (*tail != ' ' && *tail != '\n' && *tail != '\t' && *tail != '\r' && *tail != ';') {
        sqlite3_finalize(statement);
        why = "ledger " + name_ + ": more than one statement given as one";
        return nullptr;
      }
    }
    return std::make_unique<SqliteStatement>(*this, statement);
  }

  bool begin(std::string& why) override { return run("BEGIN IMMEDIATE", {}, why); }

  bool commit(std::string& why) override {
    if (run("COMMIT", {}, why)) return true;
    rollback();
    return false;
  }

  void rollback() override {
    if (sqlite3_get_autocommit(handle_)) return;
    sqlite3_exec(handle_, "ROLLBACK", nullptr, nullptr, nullptr);
  }

  // why: the connection's last error, naming the database.
  void fail(std::string& why) const {
    why = "ledger " + name_ + ": " + oneLine(sqlite3_errmsg(handle_));
  }

 private:
  sqlite3* handle_;
  std::string name_;
};

bool SqliteStatement::bind(const std::vector<SqlValue>& values, std::string& why) {
  if (!storableValues(values, connection_.name(), why)) return false;
  const int count = sqlite3_bind_parameter_count(statement_);
  if (static_cast<std::size_t>(count) != values.size()) {
    why = "ledger " + connection_.name() + ": the statement takes " + std::to_string(count) +
          " values, " + std::to_string(values.size()) + " given";
    return false;
  }
  for (int index = 1; index <= count; ++index) {
    const int number = parameterNumber(sqlite3_bind_parameter_name(statement_, index));
    if (number < 1 || static_cast<std::size_t>(number) > values.size()) {
      why = "ledger " + connection_.name() + ": the statement's parameters are not $1 to $" +
            std::to_string(count);
      return false;
    }
    const SqlValue& value = values[static_cast<std::size_t>(number - 1)];
    int status = SQLITE_OK;
    if (const auto* integer = std::get_if<std::int64_t>(&value))
      status = sqlite3_bind_int64(statement_, index, *integer);
    else if (const auto* real = std::get_if<double>(&value))
      status = sqlite3_bind_double(statement_, index, *real);
    else if (const auto* text = std::get_if<std::string>(&value))
      status = sqlite3_bind_text64(statement_, index, text->data(), text->size(), SQLITE_TRANSIENT,
                                   SQLITE_UTF8);
    else
      status = sqlite3_bind_null(statement_, index);
    if (status != SQLITE_OK) {
      connection_.fail(why);
      return false;
    }
  }
  return true;
}

bool SqliteStatement::run(const std::vector<SqlValue>& values, std::string& why,
                          const RowHandler& onRow) {
  sqlite3_reset(statement_);
  sqlite3_clear_bindings(statement_);
  if (!bind(values, why)) return false;
  const SqliteRow row(statement_);
  for (;;) {
    const int status = sqlite3_step(statement_);
    if (status == SQLITE_DONE) break;
    if (status != SQLITE_ROW) {
      connection_.fail(why);
      sqlite3_reset(statement_);
      return false;
    }
    if (onRow) onRow(row);
  }
  sqlite3_reset(statement_);
  return true;
}

// The names of the database's tables; false when it cannot be read (a file
// that is not a database among them).
bool readTables(Database& db, std::vector<std::string>& tables, std::string& why) {
  return db.run("SELECT name FROM sqlite_master WHERE type = 'table'", {}, why,
                [&](const SqlRow& row) { tables.push_back(row.text(0)); });
}

// Runs attempt until it does not fail for another connection's lock, up to
// the busy timeout: switching to WAL takes the file for itself and fails at
// once, without the busy handler, while another connection holds it. The
// timeout is counted on the clock, since an attempt that does go through
// the busy handler has already waited it out.
template <typename Attempt>
bool whileBusy(sqlite3* handle, Attempt attempt) {
  constexpr int kPauseMilliseconds = 5;
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyTimeoutMilliseconds);
  for (;;) {
    if (attempt()) return true;
    const int code = sqlite3_errcode(handle) & 0xff;
    if ((code != SQLITE_BUSY && code != SQLITE_LOCKED) ||
        std::chrono::steady_clock::now() >= deadline)
      return false;
    sqlite3_sleep(kPauseMilliseconds);
  }
}

// SQLite reads a name beginning "file:" as a URI and ":memory:" as no file
// at all; "./" keeps both a file of that name.
std::string plainFileName(const std::string& path) {
  if (path.rfind("file:", 0) == 0 || path.rfind(':', 0) == 0) return "./" + path;
  return path;
}

}  // namespace

std::unique_ptr<Database> openSqliteDatabase(const std::string& path, const OpenOptions& options,
                                             std::string& why) {
  const std::string name = "sqlite:" + path;
  const std::string cannot = "cannot open the ledger " + name + ": ";
  if (path.empty()) {
    why = "cannot open the ledger sqlite:: no file named after sqlite:";
    return nullptr;
  }
  struct stat info;
  if (::lstat(path.c_str(), &info) != 0) {
    if (errno == ENOENT && !options.create) {
      why = "no ledger at " + name;
      return nullptr;
    }
  } else if (S_ISLNK(info.st_mode) && options.refuseLink) {
    why = cannot + "it is a symbolic link, which the ledger in the store never follows";
    return nullptr;
  } else if (S_ISDIR(info.st_mode)) {
    why = cannot + "it is a directory";
    return nullptr;
  }
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
  if (options.create) flags |= SQLITE_OPEN_CREATE;
  if (options.refuseLink) flags |= SQLITE_OPEN_NOFOLLOW;
  sqlite3* handle = nullptr;
  const int status = sqlite3_open_v2(plainFileName(path).c_str(), &handle, flags, nullptr);
  if (status != SQLITE_OK) {
    why = cannot + oneLine(handle ? sqlite3_errmsg(handle) : sqlite3_errstr(status));
    sqlite3_close_v2(handle);
    return nullptr;
  }
  sqlite3_extended_result_codes(handle, 1);
  sqlite3_busy_timeout(handle, kBusyTimeoutMilliseconds);
  auto db = std::make_unique<SqliteConnection>(handle, name);

  // Reading the table list is the first read of the file: one that is not a
  // database fails here, unchanged.
  std::vector<std::string> tables;
  bool ledgerOrNew = false;
  const bool read = whileBusy(handle, [&] {
    tables.clear();
    return readTables(*db, tables, why);
  });
  if (!read) {
    why = cannot + oneLine(sqlite3_errmsg(handle));
    return nullptr;
  }
  ledgerOrNew = tables.empty();
  for (const std::string& table : tables) ledgerOrNew = ledgerOrNew || table == "ledger_meta";
  // WAL lets readers read while a week is recorded; it writes the file and
  // puts -wal and -shm beside it, so a database holding other tables keeps
  // its own journal mode (the schema check refuses it), and a file this
  // process may only read is read as it is.
  if (ledgerOrNew && sqlite3_db_readonly(handle, "main") != 1 &&
      !whileBusy(handle, [&] { return db->run("PRAGMA journal_mode = WAL", {}, why); })) {
    why = cannot + oneLine(sqlite3_errmsg(handle));
    return nullptr;
  }
  return db;
}
