// The tests' PostgreSQL server goes with the process that started it:
// stopped and its directory removed at a normal end (a failed assertion
// ends the process normally too) and when the process is killed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "tests/support/files.h"
#include "tests/support/postgres_server.h"
#include "tests/support/scratch_directory.h"

namespace {

// Waits for what should happen soon, checking every 50 ms for up to 30 s.
template <typename Condition>
bool eventually(Condition condition) {
  for (int attempt = 0; attempt < 600; ++attempt) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return condition();
}

TEST(PostgresServerTest, GoneWhenTheProcessEnds) {
  for (const bool killed : {false, true}) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(ends[0]);
      std::string why;
      PostgresServer* server = sharedPostgresServer(why);
      std::string report = "\n";
      if (server) {
        const std::string pid = readFileBytes(server->directory() + "/data/postmaster.pid");
        report = server->directory() + " " + pid.substr(0, pid.find('\n')) + "\n";
      }
      if (::write(ends[1], report.data(), report.size()) < 0) ::_exit(1);
      ::close(ends[1]);
      if (killed) ::raise(SIGKILL);
      std::exit(0);  // the static server's destructor runs
    }
    ::close(ends[1]);
    std::string report;
    char byte;
    while (::read(ends[0], &byte, 1) == 1 && byte != '\n') report += byte;
    ::close(ends[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    const std::size_t space = report.find(' ');
    ASSERT_NE(space, std::string::npos) << "the server did not start in the child";
    const std::string directory = report.substr(0, space);
    const pid_t postmaster = std::stoi(report.substr(space + 1));
    ASSERT_GT(postmaster, 0);
    EXPECT_TRUE(eventually([&] { return ::kill(postmaster, 0) != 0 && errno == ESRCH; }))
        << (killed ? "killed" : "exited");
    EXPECT_TRUE(eventually([&] { return !fileExists(directory); }))
        << directory << (killed ? " after a kill" : " after exit");
  }
}

// Run as root, the server's account owns the directory: a link it puts in
// place of a file the tests write is replaced or refused, never followed.
TEST(PostgresServerTest, WritesNoFileThroughALinkInItsDirectory) {
  ScratchDirectory outside;
  const std::string victim = outside.file("victim");
  writeFileBytes(victim, "untouched\n");
  PostgresServer server;
  ASSERT_EQ(::symlink(victim.c_str(), (server.directory() + "/program.log").c_str()), 0);
  std::string why;
  ASSERT_TRUE(server.start(why)) << why;
  EXPECT_EQ(readFileBytes(victim), "untouched\n");
}

}  // namespace
