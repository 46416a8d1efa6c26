// The ledger's database, whichever engine holds it: statements with $1, $2,
// ... placeholders whose values are always bound, never put into the SQL
// text; prepared statements run many times; one write transaction at a time.
// Every failure gives one line in why that names the database by name(),
// which never holds a password.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

// A value bound to a statement or read from a row. monostate is NULL.
using SqlValue = std::variant<std::monostate, std::int64_t, double, std::string>;

// One result row. Accessors convert as the engines do (PostgreSQL returns
// text; an integral NUMERIC such as SUM(bigint) reads as integer()).
class SqlRow {
 public:
  virtual ~SqlRow() = default;
  virtual int columns() const = 0;
  virtual bool isNull(int column) const = 0;
  virtual std::int64_t integer(int column) const = 0;
  virtual double real(int column) const = 0;
  virtual std::string text(int column) const = 0;
};
using RowHandler = std::function<void(const SqlRow&)>;

enum class Engine { kSqlite, kPostgres };

// A prepared statement, run many times (the recording of a week inserts
// thousands of rows through one). It belongs to the Database that prepared
// it and must be destroyed before it.
class SqlStatement {
 public:
  virtual ~SqlStatement() = default;
  virtual bool run(const std::vector<SqlValue>& values, std::string& why,
                   const RowHandler& onRow = {}) = 0;
};

class Database {
 public:
  virtual ~Database() = default;
  virtual Engine engine() const = 0;
  // How messages name the database: "sqlite:PATH", or the PostgreSQL URI
  // with any password left out. Never holds a secret.
  virtual const std::string& name() const = 0;
  // One statement; every result row goes to onRow.
  virtual bool run(const std::string& sql, const std::vector<SqlValue>& values, std::string& why,
                   const RowHandler& onRow = {}) = 0;
  virtual std::unique_ptr<SqlStatement> prepare(const std::string& sql, std::string& why) = 0;
  // A write transaction. SQLite: BEGIN IMMEDIATE, waiting out other writers
  // up to the busy timeout. commit() false: nothing of it was kept.
  virtual bool begin(std::string& why) = 0;
  virtual bool commit(std::string& why) = 0;
  virtual void rollback() = 0;
};

struct OpenOptions {
  // false: a missing SQLite file is not made ("no ledger at sqlite:PATH").
  bool create = true;
  // The default ledger in the store directory: a symbolic link in its place
  // is refused, never followed (SQLITE_OPEN_NOFOLLOW).
  bool refuseLink = false;
};

// url: "sqlite:PATH" (PATH as given, relative to the current directory) or
// a libpq connection URI "postgresql://..." / "postgres://...". Anything
// else is refused. why: one line naming the database by name(), e.g.
// "cannot open the ledger sqlite:x.sqlite: file is not a database".
std::unique_ptr<Database> openDatabase(const std::string& url, const OpenOptions& options,
                                       std::string& why);
