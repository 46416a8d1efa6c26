// What only the PostgreSQL engine meets: a server that goes away in the
// middle of a transaction, one set to print reals short, and passwords in
// the URI, which no name and no message may show.
#include <gtest/gtest.h>

#include "ledger/database.h"
#include "ledger/postgres_uri.h"
#include "tests/support/postgres_server.h"

namespace {

// Row 1 goes in through a prepared statement inside an open transaction. After the stop, a direct
// run, the prepared statement, commit and begin are each tried on the dead connection. The final
// count of 0 shows that row 1 was undone with its transaction and that rows 2 and 3 never got
// through.
TEST(PostgresTest, ServerLostInTransactionFailsEveryCallAndKeepsNothing) {
  PostgresServer server;
  std::string why;
  ASSERT_TRUE(server.start(why)) << why;
  const std::string uri = server.createDatabase("lost", why);
  ASSERT_FALSE(uri.empty()) << why;
  auto db = openDatabase(uri, {}, why);
  ASSERT_TRUE(db) << why;
  ASSERT_TRUE(db->run("CREATE TABLE t (k BIGINT)", {}, why)) << why;
  auto insert = db->prepare("INSERT INTO t VALUES ($1)", why);
  ASSERT_TRUE(insert) << why;
  ASSERT_TRUE(db->begin(why)) << why;
  ASSERT_TRUE(insert->run({std::int64_t{1}}, why)) << why;

  ASSERT_TRUE(server.stop(true, why)) << why;
  const std::string lost = "lost the connection to the ledger " + db->name();
  EXPECT_FALSE(db->run("INSERT INTO t VALUES ($1)", {std::int64_t{2}}, why));
  // Searching back from position 0 makes this a starts-with check. The first call to meet the loss
  // may add detail after the text; the later calls must give exactly the text and nothing more.
  EXPECT_EQ(why.rfind(lost, 0), 0u) << why;
  EXPECT_EQ(why.find('\n'), std::string::npos) << why;
  EXPECT_FALSE(insert->run({std::int64_t{3}}, why));
  EXPECT_EQ(why, lost);
  EXPECT_FALSE(db->commit(why));
  EXPECT_EQ(why, lost);
  EXPECT_FALSE(db->begin(why));
  EXPECT_EQ(why, lost);
  // Rolling back and then releasing the statement on a dead connection gives no result to check;
  // both have to get through without a crash.
  db->rollback();
  insert.reset();

  // The same server object starts again, and the URI made before the stop must still lead to the
  // database that holds table t, or the count would fail.
  ASSERT_TRUE(server.start(why)) << why;
  auto again = openDatabase(uri, {}, why);
  ASSERT_TRUE(again) << why;
  std::string count;
  ASSERT_TRUE(again->run("SELECT COUNT(*) FROM t", {}, why, [&](const SqlRow& row) {
    count = row.text(0);
  })) << why;
  EXPECT_EQ(count, "0");
}

TEST(PostgresTest, RealsComeBackExactWhateverTheServersFloatDigits) {
  std::string why;
  // As servers before PostgreSQL 12 print a double by default.
  const std::string uri = freshPostgresDatabase(why, {"extra_float_digits = 0"});
  ASSERT_FALSE(uri.empty()) << why;
  auto db = openDatabase(uri, {}, why);
  ASSERT_TRUE(db) << why;
  // A float's hours widened to double, and a third, need 16 or 17 digits.
  for (const double real : {static_cast<double>(0.1f), 1.0 / 3, 7.25}) {
    // None of the three values is 0, so a row callback that never ran fails the comparison too.
    double read = 0;
    ASSERT_TRUE(db->run("SELECT $1::DOUBLE PRECISION", {real}, why, [&](const SqlRow& row) {
      read = row.real(0);
    })) << why;
    // The comparison is exact on purpose. At 15 digits 0.10000000149011612 would come back as
    // 0.100000001490116, another double, while 7.25 would survive even then.
    EXPECT_EQ(read, real);
  }
}

TEST(PostgresTest, StoppedServerRefusesOpenInOneLine) {
  PostgresServer server;
  std::string why;
  ASSERT_TRUE(server.start(why)) << why;
  // The URI already has a query, so the option is joined with an ampersand. It bounds the wait for
  // a server that does not answer to two seconds, and it stays in the name that the message shows.
  const std::string uri = server.uri("postgres") + "&connect_timeout=2";
  ASSERT_TRUE(server.stop(false, why)) << why;
  EXPECT_FALSE(openDatabase(uri, {}, why));
  EXPECT_EQ(why.rfind("cannot open the ledger " + uri + ": ", 0), 0u) << why;
  EXPECT_EQ(why.find('\n'), std::string::npos) << why;
}

TEST(PostgresTest, PasswordsNeverShown) {
  std::string why;
  PostgresServer* server = sharedPostgresServer(why);
  ASSERT_TRUE(server) << why;
  const std::string password = PostgresServer::kPasswordOfSecretive;
  // %3B is an encoded semicolon, so the password is spelled one way in the URI and another once
  // decoded.
  const std::string encoded = "s3cr3t-Pa55%3Bword";
  const std::string base = server->uri("postgres");  // ...?host=...&port=...&user=postgres
  const std::string query = base.substr(base.find('?'));
  // Cutting before the user parameter keeps host and port, so that each URI below can name its own
  // user.
  const std::string hostQuery = query.substr(0, query.find("&user="));
  const std::string right = "postgresql://secretive:" + encoded + "@/postgres" + hostQuery;
  auto db = openDatabase(right, {}, why);
  ASSERT_TRUE(db) << why;
  EXPECT_EQ(db->name(), "postgresql://secretive@/postgres" + hostQuery);
  // An unknown column fails on a connection that is already open, which covers messages other than
  // those of opening.
  EXPECT_FALSE(db->run("SELECT no_such_column", {}, why));
  EXPECT_EQ(why.find(password), std::string::npos) << why;

  // Refusals name the database, never the password.
  const std::string wrong[] = {
      "postgresql://secretive:" + encoded + "x@/postgres" + hostQuery,
      "postgresql:///postgres" + hostQuery + "&user=secretive&password=" + encoded + "x",
      "postgresql://secretive:" + password + "@/no_such_database" + hostQuery,
      "postgresql://secretive:" + encoded + "@/postgres" + hostQuery + "&port=notaport",
  };
  // The four fail for different reasons: a wrong password in the user part, a wrong one given as a
  // parameter, a database that does not exist, and a port that is no number.
  for (const std::string& uri : wrong) {
    EXPECT_FALSE(openDatabase(uri, {}, why)) << uri;
    // The piece searched for stands before the semicolon, so it reads the same encoded or decoded.
    EXPECT_EQ(why.find("s3cr3t"), std::string::npos) << why;
    EXPECT_EQ(why.find('\n'), std::string::npos) << why;
    EXPECT_EQ(why.rfind("cannot open the ledger " + uriWithoutPassword(uri) + ": ", 0), 0u) << why;
  }
}

TEST(PostgresUriTest, PasswordLeftOutOfTheName) {
  // The user name ends at its first colon, so a:b:c leaves a. Parameter names count in decoded
  // form: %77 is w, so pass%77ord is dropped as well. When the last parameter goes, its question
  // mark goes too. An @ after the path has begun belongs to the path.
  const struct {
    const char* uri;
    const char* shown;
  } cases[] = {
      {"postgresql://anne:pw@db.example:5433/ledger", "postgresql://anne@db.example:5433/ledger"},
      {"postgres://anne@db/ledger", "postgres://anne@db/ledger"},
      {"postgresql://db/ledger?password=pw&sslmode=require",
       "postgresql://db/ledger?sslmode=require"},
      {"postgresql://db/ledger?sslmode=require&pass%77ord=pw&application_name=x",
       "postgresql://db/ledger?sslmode=require&application_name=x"},
      {"postgresql://a:b:c@h1:1,h2:2/d?password=", "postgresql://a@h1:1,h2:2/d"},
      {"postgresql://h/d?sslcert=c.pem&sslpassword=key", "postgresql://h/d?sslcert=c.pem"},
      {"postgresql:///ledger?host=%2Fsock", "postgresql:///ledger?host=%2Fsock"},
      {"postgresql://host/path@odd", "postgresql://host/path@odd"},
  };
  for (const auto& c : cases) EXPECT_EQ(uriWithoutPassword(c.uri), c.shown) << c.uri;
  // A password with escapes is listed as written and decoded (%40 is @), because a message may
  // quote either; one without escapes is listed once.
  EXPECT_EQ(passwordsIn("postgresql://a:p%40ss@h/d?password=two"),
            (std::vector<std::string>{"p%40ss", "p@ss", "two"}));
  EXPECT_EQ(withoutSecrets("at p@ss and p@ss", {"p@ss"}), "at *** and ***");
}

}  // namespace
