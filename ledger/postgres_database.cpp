#include "ledger/postgres_database.h"

#include <libpq-fe.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

#include "ledger/one_line.h"
#include "ledger/postgres_uri.h"
#include "ledger/storable_values.h"

namespace {

// How long connecting waits for the server, in seconds, unless the URI
// gives its own connect_timeout.
constexpr const char* kConnectTimeoutSeconds = "10";

// The type OIDs of PostgreSQL's int8 and float8: an integer or real value
// is sent as one, so that an expression such as $1 + $2 has a type; text
// and NULL let the server infer it from where the value goes.
constexpr Oid kInt8Oid = 20;
constexpr Oid kFloat8Oid = 701;

class PostgresRow : public SqlRow {
 public:
  PostgresRow(const PGresult* result, int row) : result_(result), row_(row) {}
  int columns() const override { return PQnfields(result_); }
  bool isNull(int column) const override { return PQgetisnull(result_, row_, column) != 0; }
  std::int64_t integer(int column) const override {
    const std::string value = text(column);
    const char* begin = value.data();
    const char* end = begin + value.size();
    std::int64_t integer = 0;
    const auto [stop, error] = std::from_chars(begin, end, integer);
    if (error == std::errc() && stop == end) return integer;
    // An integral NUMERIC with a scale ("12.00"): its whole part, exactly.
    if (error == std::errc() && *stop == '.' &&
        std::all_of(stop + 1, end, [](char c) { return c >= '0' && c <= '9'; }))
      return integer;
    // A real, or an integer beyond 64 bits: its whole part, held to the
    // 64-bit range, as SQLite reads a real as an integer.
    const double whole = std::trunc(real(column));
    if (std::isnan(whole)) return 0;
    if (whole >= 0x1p63) return std::numeric_limits<std::int64_t>::max();
    if (whole < -0x1p63) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(whole);
  }
  double real(int column) const override {
    const std::string value = text(column);
    double real = 0;
    const char* begin = value.data();
    const char* end = begin + value.size();
    if (begin != end && *begin == '+') ++begin;
    if (value == "Infinity") return HUGE_VAL;
    if (value == "-Infinity") return -HUGE_VAL;
    std::from_chars(begin, end, real);
    return real;
  }
  std::string text(int column) const override {
    return std::string(PQgetvalue(result_, row_, column),
                       static_cast<std::size_t>(PQgetlength(result_, row_, column)));
  }

 private:
  const PGresult* result_;
  int row_;
};

struct ResultDeleter {
  void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

// The values as libpq takes them: text, with a type for numbers.
struct TextValues {
  explicit TextValues(const std::vector<SqlValue>& values) {
    texts.reserve(values.size());
    for (const SqlValue& value : values) {
      if (const auto* integer = std::get_if<std::int64_t>(&value)) {
        texts.push_back(std::to_string(*integer));
        types.push_back(kInt8Oid);
      } else if (const auto* real = std::get_if<double>(&value)) {
        char buffer[64];
        const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, *real);
        texts.emplace_back(buffer, error == std::errc() ? end : buffer);
        types.push_back(kFloat8Oid);
      } else if (const auto* text = std::get_if<std::string>(&value)) {
        texts.push_back(*text);
        types.push_back(0);
      } else {
        texts.emplace_back();
        types.push_back(0);
      }
    }
    for (std::size_t i = 0; i < values.size(); ++i)
      pointers.push_back(std::holds_alternative<std::monostate>(values[i]) ? nullptr
                                                                           : texts[i].c_str());
  }
  int count() const { return static_cast<int>(pointers.size()); }

  std::vector<std::string> texts;
  std::vector<Oid> types;
  std::vector<const char*> pointers;
};

void ignoreNotice(void*, const char*) {}

class PostgresConnection : public Database {
 public:
  PostgresConnection(PGconn* connection, std::string name, std::vector<std::string> secrets)
      : connection_(connection), name_(std::move(name)), secrets_(std::move(secrets)) {
    // CREATE TABLE IF NOT EXISTS and the like send notices, which libpq
    // would print on stderr.
    PQsetNoticeProcessor(connection_, ignoreNotice, nullptr);
  }
  ~PostgresConnection() override { PQfinish(connection_); }
  Engine engine() const override { return Engine::kPostgres; }
  const std::string& name() const override { return name_; }

  bool run(const std::string& sql, const std::vector<SqlValue>& values, std::string& why,
           const RowHandler& onRow = {}) override {
    if (!connected(why) || !storableValues(values, name_, why)) return false;
    const TextValues text(values);
    Result result(PQexecParams(connection_, sql.c_str(), text.count(), text.types.data(),
                               text.pointers.data(), nullptr, nullptr, 0));
    return finish(result.get(), why, onRow);
  }

  std::unique_ptr<SqlStatement> prepare(const std::string& sql, std::string& why) override;

  // Read committed whatever the server's default: a writer that waits for
  // a lock must then see what the holder before it committed, which a
  // snapshot taken at the transaction's first statement would miss.
  bool begin(std::string& why) override {
    return run("BEGIN ISOLATION LEVEL READ COMMITTED", {}, why);
  }

  bool commit(std::string& why) override {
    if (!connected(why)) return false;
    Result result(PQexec(connection_, "COMMIT"));
    if (!finish(result.get(), why, {})) return false;
    // COMMIT of a transaction that has failed answers ROLLBACK.
    if (std::string(PQcmdStatus(result.get())) != "COMMIT") {
      why = "ledger " + name_ + ": the transaction failed and was rolled back";
      return false;
    }
    return true;
  }

  void rollback() override {
    if (lost_ || PQstatus(connection_) != CONNECTION_OK ||
        PQtransactionStatus(connection_) == PQTRANS_IDLE)
      return;
    Result result(PQexec(connection_, "ROLLBACK"));
  }

  bool connected(std::string& why) const {
    if (!lost_ && PQstatus(connection_) == CONNECTION_OK) return true;
    why = "lost the connection to the ledger " + name_;
    return false;
  }

  // A result's rows to onRow, or its error in why.
  bool finish(const PGresult* result, std::string& why, const RowHandler& onRow) {
    const ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
      if (onRow) {
        const int rows = PQntuples(result);
        for (int row = 0; row < rows; ++row) onRow(PostgresRow(result, row));
      }
      return true;
    }
    if (status == PGRES_EMPTY_QUERY) {
      why = "ledger " + name_ + ": an empty statement";
      return false;
    }
    const char* message = result ? PQresultErrorMessage(result) : "";
    if (!message || !*message) message = PQerrorMessage(connection_);
    // An error of the server has its SQLSTATE; one without came from libpq
    // itself, which has lost the server.
    lost_ = lost_ || PQstatus(connection_) != CONNECTION_OK || !result ||
            !PQresultErrorField(result, PG_DIAG_SQLSTATE);
    if (lost_)
      why = "lost the connection to the ledger " + name_ + ": " + oneLine(message);
    else
      why = "ledger " + name_ + ": " + oneLine(message);
    why = withoutSecrets(why, secrets_);
    return false;
  }

  PGconn* connection() const { return connection_; }
  // A name for the next prepared statement of the session. Appended rather
  // than "s" + to_string(): g++ 12's -O2 warns (-Wrestrict) on the
  // insert that operator+(const char*, string&&) inlines to.
  std::string nextStatementName() {
    std::string name = "s";
    name += std::to_string(++statements_);
    return name;
  }

 private:
  PGconn* connection_;
  std::string name_;
  std::vector<std::string> secrets_;
  int statements_ = 0;
  bool lost_ = false;
};

class PostgresStatement : public SqlStatement {
 public:
  PostgresStatement(PostgresConnection& connection, std::string name)
      : connection_(connection), name_(std::move(name)) {}
  ~PostgresStatement() override {
    std::string ignored;
    if (!connection_.connected(ignored)) return;
    // A failed transaction refuses DEALLOCATE too; the session's end frees
    // the statement then.
    if (PQtransactionStatus(connection_.connection()) == PQTRANS_INERROR) return;
    Result result(PQexec(connection_.connection(), ("DEALLOCATE " + name_).c_str()));
  }

  bool run(const std::vector<SqlValue>& values, std::string& why,
           const RowHandler& onRow = {}) override {
    if (!connection_.connected(why) || !storableValues(values, connection_.name(), why))
      return false;
    const TextValues text(values);
    Result result(PQexecPrepared(connection_.connection(), name_.c_str(), text.count(),
                                 text.pointers.data(), nullptr, nullptr, 0));
    return connection_.finish(result.get(), why, onRow);
  }

 private:
  PostgresConnection& connection_;
  std::string name_;
};

std::unique_ptr<SqlStatement> PostgresConnection::prepare(const std::string& sql,
                                                          std::string& why) {
  if (!connected(why)) return nullptr;
  const std::string name = nextStatementName();
  Result result(PQprepare(connection_, name.c_str(), sql.c_str(), 0, nullptr));
  if (!finish(result.get(), why, {})) return nullptr;
  return std::make_unique<PostgresStatement>(*this, name);
}

}  // namespace

std::unique_ptr<Database> openPostgresDatabase(const std::string& uri, std::string& why) {
  const std::string name = uriWithoutPassword(uri);
  const std::vector<std::string> secrets = passwordsIn(uri);
  // Keywords after dbname override what the URI gives; those before it are
  // defaults the URI may override.
  const char* keywords[] = {"connect_timeout", "fallback_application_name", "dbname",
                            "client_encoding", nullptr};
  const char* values[] = {kConnectTimeoutSeconds, "payrota-tool", uri.c_str(), "UTF8", nullptr};
  PGconn* connection = PQconnectdbParams(keywords, values, 1);
  if (!connection) {
    why = "cannot open the ledger " + name + ": out of memory";
    return nullptr;
  }
  bool ready = PQstatus(connection) == CONNECTION_OK;
  if (ready) {
    // Every digit a double needs, whatever the server's setting: at 0 (the
    // default before PostgreSQL 12) a real came back rounded to 15 digits.
    const Result result(PQexec(connection, "SET extra_float_digits = 3"));
    ready = PQresultStatus(result.get()) == PGRES_COMMAND_OK;
  }
  if (!ready) {
    why = withoutSecrets(
        "cannot open the ledger " + name + ": " + oneLine(PQerrorMessage(connection)), secrets);
    PQfinish(connection);
    return nullptr;
  }
  return std::make_unique<PostgresConnection>(connection, name, secrets);
}
