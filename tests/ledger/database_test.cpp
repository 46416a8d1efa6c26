// The engines behind the one interface: values kept exactly, prepared
// statements run again, transactions kept or dropped whole, writers that
// wait for each other, and sums read as integers.
#include <chrono>
#include <cstdint>
#include <limits>
#include <thread>

#include "tests/ledger/ledger_fixture.h"

namespace {

using DatabaseTest = LedgerTest;

TEST_P(DatabaseTest, EveryValueKindComesBackAsStored) {
  auto db = open();
  ASSERT_TRUE(db);
  std::string why;
  ASSERT_TRUE(db->run("CREATE TABLE t (n BIGINT, i BIGINT, r DOUBLE PRECISION, s TEXT)", {}, why))
      << why;
  struct Row {
    SqlValue integer, real, text;
  };
  const std::vector<Row> rows = {
      {std::int64_t{0}, 0.0, std::string()},
      {std::numeric_limits<std::int64_t>::max(), 0.1, std::string("it's \"quoted\"; -- not SQL")},
      {std::numeric_limits<std::int64_t>::min(), -1e300, std::string("'); DROP TABLE t; --")},
      {std::int64_t{-1}, 1.0 / 3, std::string("back\\slash $1 ? :x @y\ttab\nnewline")},
      {std::int64_t{42}, 123456.789, std::string("Z\xc3\xbcrich caf\xc3\xa9 \xe2\x82\xac")},
      {std::monostate{}, std::monostate{}, std::monostate{}},
  };
  for (std::size_t n = 0; n < rows.size(); ++n)
    ASSERT_TRUE(db->run("INSERT INTO t (n, i, r, s) VALUES ($1, $2, $3, $4)",
                        {static_cast<std::int64_t>(n), rows[n].integer, rows[n].real, rows[n].text},
                        why))
        << why;
  std::size_t read = 0;
  ASSERT_TRUE(db->run("SELECT i, r, s FROM t ORDER BY n", {}, why, [&](const SqlRow& row) {
    ASSERT_LT(read, rows.size());
    const Row& expected = rows[read++];
    EXPECT_EQ(row.columns(), 3);
    if (std::holds_alternative<std::monostate>(expected.integer)) {
      for (int column = 0; column < 3; ++column) EXPECT_TRUE(row.isNull(column)) << column;
      return;
    }
    for (int column = 0; column < 3; ++column) EXPECT_FALSE(row.isNull(column)) << column;
    EXPECT_EQ(row.integer(0), std::get<std::int64_t>(expected.integer));
    EXPECT_EQ(row.real(1), std::get<double>(expected.real));
    EXPECT_EQ(row.text(2), std::get<std::string>(expected.text));
  })) << why;
  EXPECT_EQ(read, rows.size());
  // The table survived the text that looks like SQL.
  EXPECT_EQ(single(*db, "SELECT COUNT(*) FROM t"), "6");
  // NULL and the empty text stay apart.
  EXPECT_EQ(single(*db, "SELECT COUNT(*) FROM t WHERE s = ''"), "1");
  EXPECT_EQ(single(*db, "SELECT COUNT(*) FROM t WHERE s IS NULL"), "1");
}

TEST_P(DatabaseTest, PreparedStatementRunsManyTimes) {
  auto db = open();
  ASSERT_TRUE(db);
  std::string why;
  ASSERT_TRUE(db->run("CREATE TABLE t (k BIGINT PRIMARY KEY, name TEXT)", {}, why)) << why;
  auto insert = db->prepare("INSERT INTO t (k, name) VALUES ($1, $2)", why);
  ASSERT_TRUE(insert) << why;
  for (std::int64_t k = 1; k <= 200; ++k)
    ASSERT_TRUE(insert->run({k, "name " + std::to_string(k)}, why)) << why;
  // A failing run leaves the statement usable.
  EXPECT_FALSE(insert->run({std::int64_t{1}, std::string("again")}, why));
  EXPECT_EQ(why.find('\n'), std::string::npos) << why;
  EXPECT_NE(why.find(db->name()), std::string::npos) << why;
  EXPECT_TRUE(insert->run({std::int64_t{201}, std::monostate{}}, why)) << why;

  auto lookup = db->prepare("SELECT name FROM t WHERE k = $1 OR k = $2 ORDER BY k", why);
  ASSERT_TRUE(lookup) << why;
  for (std::int64_t k : {5, 77, 150}) {
    std::vector<std::string> names;
    ASSERT_TRUE(lookup->run({k, k + 1}, why, [&](const SqlRow& row) {
      names.push_back(row.text(0));
    })) << why;
    EXPECT_EQ(names, (std::vector<std::string>{"name " + std::to_string(k),
                                               "name " + std::to_string(k + 1)}));
  }
  EXPECT_EQ(single(*db, "SELECT COUNT(*) FROM t"), "201");
  // Values are matched to $N by number, in any order in the text.
  ASSERT_TRUE(db->run("INSERT INTO t (name, k) VALUES ($2, $1)",
                      {std::int64_t{300}, std::string("three hundred")}, why))
      << why;
  EXPECT_EQ(single(*db, "SELECT name FROM t WHERE k = 300"), "three hundred");
  // Too few values is refused.
  EXPECT_FALSE(db->run("SELECT $1, $2", {std::int64_t{1}}, why));
}

TEST_P(DatabaseTest, FailedStatementLeavesConnectionUsable) {
  auto db = open();
  ASSERT_TRUE(db);
  const struct {
    const char* sql;
    std::vector<SqlValue> values;
  } failing[] = {
      {"", {}},
      {"SELEKT 1", {}},
      {"SELECT 1; SELECT 2", {}},
      {"SELECT 1 FROM \"no such\ntable\"", {}},  // named in the message
      {"INSERT INTO no_such_table VALUES ($1)", {std::int64_t{1}}},
      {"SELECT $1", {std::string("nul\0byte", 8)}},
      {"SELECT $1", {}},
  };
  for (const auto& statement : failing) {
    std::string why;
    EXPECT_FALSE(db->run(statement.sql, statement.values, why)) << statement.sql;
    EXPECT_EQ(why.rfind("ledger " + db->name() + ": ", 0), 0u) << why;
    EXPECT_EQ(why.find('\n'), std::string::npos) << why;
    EXPECT_EQ(single(*db, "SELECT 1 + 1"), "2") << statement.sql;
  }
}

TEST_P(DatabaseTest, RollbackKeepsNothingAndCommitKeepsAll) {
  auto db = open();
  ASSERT_TRUE(db);
  std::string why;
  ASSERT_TRUE(db->run("CREATE TABLE t (k BIGINT)", {}, why)) << why;
  ASSERT_TRUE(db->begin(why)) << why;
  for (std::int64_t k = 0; k < 10; ++k) ASSERT_TRUE(db->run("INSERT INTO t VALUES ($1)", {k}, why));
  db->rollback();
  EXPECT_EQ(single(*db, "SELECT COUNT(*) FROM t"), "0");

  ASSERT_TRUE(db->begin(why)) << why;
  for (std::int64_t k = 0; k < 10; ++k) ASSERT_TRUE(db->run("INSERT INTO t VALUES ($1)", {k}, why));
  // Another connection sees none of it before the commit and all after.
  auto other = open();
  ASSERT_TRUE(other);
  EXPECT_EQ(single(*other, "SELECT COUNT(*) FROM t"), "0");
  ASSERT_TRUE(db->commit(why)) << why;
  EXPECT_EQ(single(*other, "SELECT COUNT(*) FROM t"), "10");

  // A transaction a statement of which failed is kept by neither engine.
  ASSERT_TRUE(db->begin(why)) << why;
  ASSERT_TRUE(db->run("INSERT INTO t VALUES ($1)", {std::int64_t{99}}, why));
  EXPECT_FALSE(db->run("INSERT INTO no_such_table VALUES ($1)", {std::int64_t{1}}, why));
  db->rollback();
  EXPECT_EQ(single(*other, "SELECT COUNT(*) FROM t WHERE k = 99"), "0");
  // A connection dropped in a transaction keeps nothing of it.
  ASSERT_TRUE(db->begin(why)) << why;
  ASSERT_TRUE(db->run("INSERT INTO t VALUES ($1)", {std::int64_t{98}}, why));
  db.reset();
  EXPECT_EQ(single(*other, "SELECT COUNT(*) FROM t"), "10");
}

TEST_P(DatabaseTest, SecondWriterWaitsForTheFirst) {
  auto first = open();
  auto second = open();
  ASSERT_TRUE(first && second);
  std::string why;
  ASSERT_TRUE(first->run("CREATE TABLE counter (n BIGINT)", {}, why)) << why;
  ASSERT_TRUE(first->run("INSERT INTO counter VALUES (0)", {}, why)) << why;
  ASSERT_TRUE(first->begin(why)) << why;
  ASSERT_TRUE(first->run("UPDATE counter SET n = n + 1", {}, why)) << why;
  bool secondDone = false;
  std::string secondWhy;
  std::thread writer([&] {
    secondDone = second->begin(secondWhy) &&
                 second->run("UPDATE counter SET n = n + 1", {}, secondWhy) &&
                 second->commit(secondWhy);
  });
  // Long enough for the second writer to be waiting, well inside the wait.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ASSERT_TRUE(first->commit(why)) << why;
  writer.join();
  EXPECT_TRUE(secondDone) << secondWhy;
  EXPECT_EQ(single(*first, "SELECT n FROM counter"), "2");
}

TEST_P(DatabaseTest, SumOfBigintsReadsAsInteger) {
  auto db = open();
  ASSERT_TRUE(db);
  std::string why;
  ASSERT_TRUE(db->run("CREATE TABLE money (cents BIGINT, hours DOUBLE PRECISION)", {}, why));
  // 2^53 + 1 is beyond a double's exact integers.
  for (std::int64_t cents : {std::int64_t{9007199254740993}, std::int64_t{-1}, std::int64_t{2}})
    ASSERT_TRUE(db->run("INSERT INTO money VALUES ($1, $2)", {cents, 0.25}, why)) << why;
  bool read = false;
  ASSERT_TRUE(db->run("SELECT SUM(cents), COUNT(*), SUM(hours), SUM(cents) / 2 FROM money", {}, why,
                      [&](const SqlRow& row) {
                        read = true;
                        EXPECT_EQ(row.integer(0), 9007199254740994);
                        EXPECT_EQ(row.integer(1), 3);
                        EXPECT_EQ(row.real(2), 0.75);
                        EXPECT_EQ(row.integer(3), 4503599627370497);
                      }))
      << why;
  EXPECT_TRUE(read);
  // Beyond 64 bits, an integer read is held to the range, as SQLite holds a
  // real; its whole part otherwise.
  ASSERT_TRUE(
      db->run("SELECT 99999999999999999999, -99999999999999999999, 1e30, -1e30, "
              "9.2e18, -7.9",
              {}, why,
              [&](const SqlRow& row) {
                EXPECT_EQ(row.integer(0), std::numeric_limits<std::int64_t>::max());
                EXPECT_EQ(row.integer(1), std::numeric_limits<std::int64_t>::min());
                EXPECT_EQ(row.integer(2), std::numeric_limits<std::int64_t>::max());
                EXPECT_EQ(row.integer(3), std::numeric_limits<std::int64_t>::min());
                EXPECT_EQ(row.integer(4), 9200000000000000000);
                EXPECT_EQ(row.integer(5), -7);
              }))
      << why;
  // The sum of no rows is NULL.
  ASSERT_TRUE(db->run("SELECT SUM(cents) FROM money WHERE cents > $1",
                      {std::int64_t{9007199254740993}}, why,
                      [&](const SqlRow& row) { EXPECT_TRUE(row.isNull(0)); }));
}

LEDGER_ENGINES(DatabaseTest);

}  // namespace
