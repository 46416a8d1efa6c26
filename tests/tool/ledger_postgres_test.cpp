// Recording into a PostgreSQL ledger with the built payrota-tool: a server
// that goes away while a week is being written leaves the week as it was
// recorded before, and a database with ledger tables but no ledger_meta is
// never written.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "store/payroll.h"
#include "tests/support/postgres_server.h"
#include "tests/tool/ledger_rows.h"
#include "tests/tool/tool_fixture.h"
#include "tests/tool/tool_processes.h"

namespace {

constexpr const char* kSunday = "2026-05-17";

class LedgerPostgresTest : public ToolTest {
 protected:
  void SetUp() override {
    ToolTest::SetUp();
    unsetenv("PAYROTA_LEDGER");
    for (int i = 0; i < 3; ++i) {
      EmployeeRecord* e =
          addRecord("Deli", "Clerk " + std::to_string(i), std::to_string(10 + i), 11.5f + i);
      bookHours(*e, {35.5f + i * 4, 0, 0, 0});
    }
    save();
  }

  // Runs ledger record on the store, as a process of its own.
  pid_t startRecord(const std::string& url) {
    return startTool(
        {"--store-name", "Pier", "ledger", "--database", url, "record", "--week-starting", kSunday},
        streams.file("out"), streams.file("err"));
  }

  static ProcessRun waitFor(pid_t child, const ScratchDirectory& streams) {
    int waited = 0;
    if (::waitpid(child, &waited, 0) != child) return ProcessRun{};
    return ProcessRun{exitStatus(waited), readFileBytes(streams.file("out")),
                      readFileBytes(streams.file("err"))};
  }

  ScratchDirectory streams;
};

// A second connection holds a lock the recording needs, so the recording
// waits in the middle of its transaction, its week's row already replaced;
// then the server stops as if it crashed.
TEST_F(LedgerPostgresTest, AServerStoppedDuringARecordLeavesTheEarlierWeek) {
  PostgresServer server;
  std::string why;
  ASSERT_TRUE(server.start(why)) << why;
  const std::string url = server.createDatabase("chain", why);
  ASSERT_NE(url, "") << why;
  ASSERT_EQ(waitFor(startRecord(url), streams).status, 0) << readFileBytes(streams.file("err"));
  const LedgerRows before = ledgerRows(
      url, "SELECT employees, payroll_cents, recorded_at FROM ledger_weeks WHERE store = 'Pier'");
  ASSERT_EQ(before.size(), 1u);
  const std::string wages = ledgerValue(url, "SELECT SUM(wages_cents) FROM ledger_employees");

  // The week changes: one more employee, more hours.
  addRecord("Deli", "Clerk 9", "19", 20);
  rewindEmployees();
  bookHours(*currentEmployee, {2, 0, 0, 0});
  save();

  std::unique_ptr<Database> locker;
  {
    OpenOptions options;
    options.create = false;
    locker = openDatabase(url, options, why);
    ASSERT_TRUE(locker) << why;
    // The test server runs with fsync off, where an immediate stop may lose
    // the last commits' log; a checkpoint puts the earlier week on disk.
    ASSERT_TRUE(locker->run("CHECKPOINT", {}, why)) << why;
    ASSERT_TRUE(locker->begin(why)) << why;
    ASSERT_TRUE(locker->run("LOCK TABLE ledger_employees IN ACCESS EXCLUSIVE MODE", {}, why))
        << why;
  }
  const pid_t record = startRecord(url);
  ASSERT_GT(record, 0);
  // Until the recording's backend waits for the lock.
  const std::string waiting =
      "SELECT COUNT(*) FROM pg_stat_activity WHERE wait_event_type = 'Lock' AND pid <> "
      "pg_backend_pid()";
  bool blocked = false;
  for (int tries = 0; tries < 600 && !blocked; ++tries) {
    blocked = ledgerValue(url, waiting) == "1";
    if (!blocked) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ASSERT_TRUE(blocked) << "the recording never waited for the lock";
  ASSERT_TRUE(server.stop(true, why)) << why;
  locker.reset();

  const ProcessRun run = waitFor(record, streams);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  EXPECT_EQ(run.err.rfind("payrota-tool: ", 0), 0u) << run.err;

  ASSERT_TRUE(server.start(why)) << why;
  EXPECT_EQ(ledgerRows(url, "SELECT employees, payroll_cents, recorded_at FROM ledger_weeks"),
            before);
  EXPECT_EQ(ledgerValue(url, "SELECT COUNT(*) FROM ledger_employees"), "3");
  EXPECT_EQ(ledgerValue(url, "SELECT SUM(wages_cents) FROM ledger_employees"), wages);
  EXPECT_EQ(ledgerValue(url, "SELECT COUNT(*) FROM ledger_employees WHERE name = 'Clerk 9'"), "0");
}

TEST_F(LedgerPostgresTest, LedgerTablesWithoutLedgerMetaAreNeverWritten) {
  std::string why;
  const std::string url = freshPostgresDatabase(why);
  ASSERT_NE(url, "") << why;
  {
    const std::unique_ptr<Database> db = openDatabase(url, {}, why);
    ASSERT_TRUE(db) << why;
    ASSERT_TRUE(db->run("CREATE TABLE ledger_weeks (store TEXT)", {}, why)) << why;
  }
  const ProcessRun run = waitFor(startRecord(url), streams);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  EXPECT_EQ(run.err.rfind("payrota-tool: ", 0), 0u) << run.err;
  EXPECT_EQ(ledgerValue(url,
                        "SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = "
                        "'public'"),
            "1");
  EXPECT_EQ(ledgerValue(url, "SELECT COUNT(*) FROM ledger_weeks"), "0");
}

}  // namespace
