// What opening a SQLite ledger does to the files in its place: a file that
// is not a ledger stays byte for byte as it was with nothing beside it, a
// link is refused when asked, a missing file is made only when asked, and
// URLs of no engine are refused.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include "ledger/database.h"
#include "ledger/schema_version.h"
#include "tests/support/files.h"
#include "tests/support/scratch_directory.h"

namespace {

// One step is enough: these tests need a database that is a ledger or is refused as one, not an
// upgrade.
const SchemaStep kVersion1{1, {"CREATE TABLE ledger_weeks (store TEXT)"}};

class SqliteFileTest : public ::testing::Test {
 protected:
  // Relative URLs such as sqlite:x.sqlite and the listing of "." both rely on the scratch
  // directory being the current one.
  ScratchDirectory scratch_{ScratchDirectory::kMakeCurrent};

  // Only the named files are in the directory: no -wal, -shm or -journal.
  static void expectOnly(const std::vector<std::string>& names) {
    // Whole vectors are compared, so the names have to be given in the order in which
    // directoryEntries returns them.
    EXPECT_EQ(directoryEntries("."), names);
  }
};

TEST_F(SqliteFileTest, FileThatIsNoDatabaseStaysAsItWas) {
  std::string big(8192, '\0');
  // The bytes run 3, 10, 17 and so on, reach 255 at i = 36 and go on with 6. As 7 is odd, each 256
  // bytes hold every byte value once, zeros and newlines among them.
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7 + 3);
  for (const std::string& bytes : {std::string("Week of 2026-05-10; not a database\n"), big}) {
    writeFileBytes("x.sqlite", bytes);
    std::string why;
    EXPECT_FALSE(openDatabase("sqlite:x.sqlite", {}, why));
    EXPECT_EQ(why, "cannot open the ledger sqlite:x.sqlite: file is not a database");
    EXPECT_EQ(readFileBytes("x.sqlite"), bytes);
    expectOnly({"x.sqlite"});
  }
}

// Opening succeeds here; the refusal comes from prepareSchema and checkSchema. Had opening
// switched the file to WAL mode, its header would have changed and the byte comparison at the end
// would fail.
TEST_F(SqliteFileTest, DatabaseOfOtherTablesStaysAsItWas) {
  sqlite3* handle = nullptr;
  ASSERT_EQ(sqlite3_open("other.db", &handle), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(handle,
                         "CREATE TABLE customers (name TEXT); INSERT INTO customers "
                         "VALUES ('Anne')",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  // Closed before the bytes are read, so that the test's own connection has no part in what is
  // compared.
  sqlite3_close(handle);
  const std::string before = readFileBytes("other.db");
  ASSERT_FALSE(before.empty());

  std::string why;
  auto db = openDatabase("sqlite:other.db", {}, why);
  ASSERT_TRUE(db) << why;
  EXPECT_FALSE(prepareSchema(*db, {kVersion1}, why));
  EXPECT_EQ(why, "sqlite:other.db is not a ledger: it holds tables but no ledger_meta");
  bool empty = true;
  EXPECT_FALSE(checkSchema(*db, 1, empty, why));
  // Looked at while the connection is open as well as after: SQLite normally removes -wal and -shm
  // when the last connection closes, so a look at the end alone could miss them.
  expectOnly({"other.db"});
  db.reset();
  EXPECT_EQ(readFileBytes("other.db"), before);
  expectOnly({"other.db"});
}

TEST_F(SqliteFileTest, NewLedgerRunsInWalMode) {
  std::string why;
  auto db = openDatabase("sqlite:new.sqlite", {}, why);
  ASSERT_TRUE(db) << why;
  std::string mode;
  ASSERT_TRUE(
      db->run("PRAGMA journal_mode", {}, why, [&](const SqlRow& row) { mode = row.text(0); }));
  EXPECT_EQ(mode, "wal");
  // Names that SQLite would read otherwise are files in the directory.
  for (const char* name : {"file:odd.sqlite", ":memory:"}) {
    // SQLite itself takes ":memory:" for a database in memory and, with URI names enabled,
    // "file:odd.sqlite" for odd.sqlite. Neither reading would leave a file under the literal name
    // checked below.
    auto odd = openDatabase(std::string("sqlite:") + name, {}, why);
    ASSERT_TRUE(odd) << why;
    ASSERT_TRUE(prepareSchema(*odd, {kVersion1}, why)) << why;
    EXPECT_TRUE(fileExists(name)) << name;
  }
}

TEST_F(SqliteFileTest, MissingFileIsMadeOnlyWhenAsked) {
  std::string why;
  EXPECT_FALSE(openDatabase("sqlite:absent.sqlite", {.create = false}, why));
  EXPECT_EQ(why, "no ledger at sqlite:absent.sqlite");
  EXPECT_FALSE(openDatabase("sqlite:no/such/dir/ledger.sqlite", {}, why));
  EXPECT_EQ(why.rfind("cannot open the ledger sqlite:no/such/dir/ledger.sqlite: ", 0), 0u) << why;
  // Neither refusal may leave anything behind, be it an empty file or the missing directories.
  expectOnly({});
  // No schema is prepared here, so opening alone has to leave the file.
  ASSERT_TRUE(openDatabase("sqlite:absent.sqlite", {.create = true}, why)) << why;
  EXPECT_TRUE(fileExists("absent.sqlite"));
}

TEST_F(SqliteFileTest, LinkInPlaceRefusedWhenAsked) {
  std::string why;
  {
    // The inner block closes this connection before the target's bytes are read for the later
    // comparison.
    auto target = openDatabase("sqlite:target.sqlite", {}, why);
    ASSERT_TRUE(target && prepareSchema(*target, {kVersion1}, why)) << why;
  }
  const std::string before = readFileBytes("target.sqlite");
  ASSERT_EQ(::symlink("target.sqlite", "ledger.sqlite"), 0);
  // A link to nothing must be refused as a link, not reported as a missing ledger. Opening through
  // it would create nowhere.sqlite, which the directory listing below would show.
  ASSERT_EQ(::symlink("nowhere.sqlite", "dangling.sqlite"), 0);
  for (const char* link : {"ledger.sqlite", "dangling.sqlite"}) {
    EXPECT_FALSE(openDatabase(std::string("sqlite:") + link, {.refuseLink = true}, why));
    EXPECT_EQ(why, std::string("cannot open the ledger sqlite:") + link +
                       ": it is a symbolic link, which the ledger in the store never follows");
  }
  expectOnly({"dangling.sqlite", "ledger.sqlite", "target.sqlite"});
  EXPECT_EQ(readFileBytes("target.sqlite"), before);
  // Given by hand, a link is followed.
  auto followed = openDatabase("sqlite:ledger.sqlite", {}, why);
  ASSERT_TRUE(followed) << why;
  bool empty = true;
  EXPECT_TRUE(checkSchema(*followed, 1, empty, why)) << why;
  // A schema found here proves that the link led to the target and not to a new, empty database.
  EXPECT_FALSE(empty);
}

TEST_F(SqliteFileTest, FileHeldByAnotherGivesUpAfterTheBusyTimeout) {
  // An empty database in SQLite's own journal mode, held by a writer that
  // does not let go: opening it waits the busy timeout once, then fails.
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open("held.sqlite", &holder), SQLITE_OK);
  // In this journal mode an exclusive transaction keeps readers out as well as writers, so opening
  // fails even at its first read.
  ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  std::string why;
  EXPECT_FALSE(openDatabase("sqlite:held.sqlite", {}, why));
  EXPECT_EQ(why, "cannot open the ledger sqlite:held.sqlite: database is locked");
  // Closing the holder rolls back the transaction it still has open.
  sqlite3_close(holder);
}

TEST(OpenDatabaseTest, UrlsOfNoEngineRefused) {
  // A refusal quotes the URL only up to its first colon, so a password further on does not appear.
  // The scheme is matched with its case, and PostgreSQL's needs both slashes. With no colon at
  // all, as in the empty URL, the bare-name message is given.
  const struct {
    const char* url;
    const char* why;
  } cases[] = {
      {"mysql://anne:hunter2@db/ledger",
       "cannot open the ledger: a database URL beginning \"mysql:\" is neither sqlite:PATH nor "
       "postgresql://..."},
      {"postgresql:/one-slash:hunter2",
       "cannot open the ledger: a database URL beginning \"postgresql:\" is neither sqlite:PATH "
       "nor postgresql://..."},
      {"SQLITE:x",
       "cannot open the ledger: a database URL beginning \"SQLITE:\" is neither "
       "sqlite:PATH nor postgresql://..."},
      {"ledger.sqlite",
       "cannot open the ledger: a database URL is sqlite:PATH or postgresql://..., not a bare "
       "name"},
      {"",
       "cannot open the ledger: a database URL is sqlite:PATH or postgresql://..., not a bare "
       "name"},
      {"sqlite:", "cannot open the ledger sqlite:: no file named after sqlite:"},
  };
  for (const auto& c : cases) {
    std::string why;
    EXPECT_FALSE(openDatabase(c.url, {}, why)) << c.url;
    EXPECT_EQ(why, c.why) << c.url;
  }
}

}  // namespace
