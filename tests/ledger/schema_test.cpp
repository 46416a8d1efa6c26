// The ledger's schema versions on both engines: made once, upgraded step by
// step, and never written when the database is newer or not a ledger, even
// with eight processes preparing one new database at once.
#include <sys/wait.h>
#include <unistd.h>

#include "ledger/schema_version.h"
#include "tests/ledger/ledger_fixture.h"

namespace {

// The statements fail when run twice, so a second run of a step shows.
const SchemaStep kVersion1{1, {"CREATE TABLE ledger_weeks (store TEXT, week_starting TEXT)"}};
const SchemaStep kVersion2{2,
                           {"ALTER TABLE ledger_weeks ADD COLUMN sales_cents BIGINT",
                            "CREATE TABLE ledger_notes (note TEXT)"}};

class SchemaTest : public LedgerTest {
 protected:
  static std::string version(Database& db) {
    return single(db, "SELECT value FROM ledger_meta WHERE key = 'schema_version'");
  }
};

TEST_P(SchemaTest, MadeOnceThenUpgradedStepByStep) {
  auto db = open();
  ASSERT_TRUE(db);
  std::string why;
  bool empty = false;
  ASSERT_TRUE(checkSchema(*db, 1, empty, why)) << why;
  EXPECT_TRUE(empty);

  ASSERT_TRUE(prepareSchema(*db, {kVersion1}, why)) << why;
  EXPECT_EQ(version(*db), "1");
  ASSERT_TRUE(db->run("INSERT INTO ledger_weeks VALUES ($1, $2)",
                      {std::string("Main"), std::string("2026-05-10")}, why));
  // Again: nothing is run (the CREATE TABLE would fail) and the rows stay.
  ASSERT_TRUE(prepareSchema(*db, {kVersion1}, why)) << why;
  EXPECT_EQ(single(*db, "SELECT COUNT(*) FROM ledger_weeks"), "1");
  ASSERT_TRUE(checkSchema(*db, 1, empty, why)) << why;
  EXPECT_FALSE(empty);

  ASSERT_TRUE(prepareSchema(*db, {kVersion1, kVersion2}, why)) << why;
  EXPECT_EQ(version(*db), "2");
  EXPECT_EQ(single(*db, "SELECT COUNT(*) FROM ledger_meta"), "1");
  EXPECT_EQ(single(*db, "SELECT store || ' ' || week_starting FROM ledger_weeks"),
            "Main 2026-05-10");
  EXPECT_EQ(single(*db, "SELECT sales_cents FROM ledger_weeks"), "<null>");
  EXPECT_EQ(single(*db, "SELECT COUNT(*) FROM ledger_notes"), "0");
}

TEST_P(SchemaTest, NewerVersionRefusedWithNothingWritten) {
  std::string why;
  {
    auto db = open();
    ASSERT_TRUE(db);
    ASSERT_TRUE(prepareSchema(*db, {kVersion1, kVersion2}, why)) << why;
  }
  const std::string file = url_.substr(7);
  const std::string before = GetParam() == Engine::kSqlite ? readFileBytes(file) : "";
  auto db = open();
  ASSERT_TRUE(db);
  const std::string expected =
      "the ledger " + db->name() + " has schema version 2; this payrota-tool knows 1 at most";
  EXPECT_FALSE(prepareSchema(*db, {kVersion1}, why));
  EXPECT_EQ(why, expected);
  bool empty = true;
  EXPECT_FALSE(checkSchema(*db, 1, empty, why));
  EXPECT_EQ(why, expected);
  EXPECT_EQ(version(*db), "2");
  EXPECT_TRUE(checkSchema(*db, 2, empty, why)) << why;
  db.reset();
  if (GetParam() == Engine::kSqlite) {
    EXPECT_EQ(readFileBytes(file), before);
  }
}

TEST_P(SchemaTest, TablesWithoutMetaAreNoLedger) {
  auto db = open();
  ASSERT_TRUE(db);
  std::string why;
  // SQLite: any table; PostgreSQL: a table of the ledger's names.
  ASSERT_TRUE(db->run("CREATE TABLE ledger_weeks (x TEXT)", {}, why)) << why;
  EXPECT_FALSE(prepareSchema(*db, {kVersion1}, why));
  EXPECT_EQ(why, db->name() + " is not a ledger: it holds tables but no ledger_meta");
  bool empty = true;
  EXPECT_FALSE(checkSchema(*db, 1, empty, why));
  EXPECT_EQ(single(*db, "SELECT COUNT(*) FROM ledger_weeks"), "0");
  EXPECT_EQ(single(*db, "SELECT COUNT(*) FROM ledger_meta").rfind("<error", 0), 0u);
}

// Eight processes prepare the database at url at once; each must succeed.
void eightProcessesPrepare(const std::string& url) {
  int gate[2];
  ASSERT_EQ(::pipe(gate), 0);
  std::vector<pid_t> children;
  for (int child = 0; child < 8; ++child) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(gate[1]);
      char byte;
      while (::read(gate[0], &byte, 1) > 0) {
      }
      std::string why;
      auto db = openDatabase(url, {}, why);
      const bool done = db && prepareSchema(*db, {kVersion1, kVersion2}, why);
      if (!done) std::fprintf(stderr, "child: %s\n", why.c_str());
      db.reset();
      ::_exit(done ? 0 : 1);
    }
    children.push_back(pid);
  }
  ::close(gate[0]);
  ::close(gate[1]);  // all start at once
  for (pid_t pid : children) {
    int status = -1;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
}

TEST_P(SchemaTest, EightProcessesPrepareOneNewDatabase) {
  eightProcessesPrepare(url_);
  auto db = open();
  ASSERT_TRUE(db);
  EXPECT_EQ(single(*db, "SELECT COUNT(*) FROM ledger_meta"), "1");
  EXPECT_EQ(version(*db), "2");
}

// A server whose transactions default to a snapshot taken at their first
// statement: the preparer that waited for the lock must still see what the
// one before it made.
TEST(PostgresSchemaTest, EightProcessesPrepareUnderRepeatableReadDefault) {
  std::string why;
  const std::string url =
      freshPostgresDatabase(why, {"default_transaction_isolation = 'repeatable read'"});
  ASSERT_FALSE(url.empty()) << why;
  eightProcessesPrepare(url);
  auto db = openDatabase(url, {}, why);
  ASSERT_TRUE(db) << why;
  std::string isolation;
  ASSERT_TRUE(db->run("SHOW default_transaction_isolation", {}, why,
                      [&](const SqlRow& row) { isolation = row.text(0); }));
  EXPECT_EQ(isolation, "repeatable read");
}

LEDGER_ENGINES(SchemaTest);

}  // namespace
