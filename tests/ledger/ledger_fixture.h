// A fresh, empty database of either engine for each test: a file in a
// scratch directory, or a database of its own on the shared test server.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ledger/database.h"
#include "tests/support/files.h"
#include "tests/support/postgres_server.h"
#include "tests/support/scratch_directory.h"

class LedgerTest : public ::testing::TestWithParam<Engine> {
 protected:
  void SetUp() override {
    if (GetParam() == Engine::kSqlite) {
      url_ = "sqlite:" + scratch_.file("ledger.sqlite");
    } else {
      std::string why;
      url_ = freshPostgresDatabase(why);
      ASSERT_FALSE(url_.empty()) << why;
    }
  }

  // A new connection to the test's database.
  std::unique_ptr<Database> open() const {
    std::string why;
    std::unique_ptr<Database> db = openDatabase(url_, {}, why);
    EXPECT_TRUE(db) << why;
    return db;
  }

  // The one value of a one-row query, as text; "<null>" or "<error: why>".
  static std::string single(Database& db, const std::string& sql) {
    std::string value = "<no row>", why;
    if (!db.run(sql, {}, why,
                [&](const SqlRow& row) { value = row.isNull(0) ? "<null>" : row.text(0); }))
      return "<error: " + why + ">";
    return value;
  }

  ScratchDirectory scratch_;
  std::string url_;
};

inline std::string engineName(const ::testing::TestParamInfo<Engine>& info) {
  return info.param == Engine::kSqlite ? "Sqlite" : "Postgres";
}

#define LEDGER_ENGINES(suite)                                                                     \
  INSTANTIATE_TEST_SUITE_P(Engines, suite, ::testing::Values(Engine::kSqlite, Engine::kPostgres), \
                           engineName)
