// A throwaway PostgreSQL server for the tests: Debian's initdb and pg_ctl
// (found at run time under /usr/lib/postgresql/*/bin, else through
// pg_config --bindir or PATH) make and run a cluster in a scratch
// directory, listening only on a Unix socket there, with fsync off. Run as
// root the server runs as the postgres account (else nobody), which owns
// the directory, and no file there is written through a link; otherwise
// as the caller. The superuser is "postgres", trusted on the socket; the
// role "secretive" needs its password (kPasswordOfSecretive). The
// destructor stops the server and removes the directory; a keeper process
// does the same should the test process die without it (a crash, a kill).
#pragma once

#include <sys/types.h>
#include <memory>

#include <string>
#include <vector>

#include "tests/support/scratch_directory.h"

class PostgresServer {
 public:
  static constexpr const char* kPasswordOfSecretive = "s3cr3t-Pa55;word";

  PostgresServer();
  ~PostgresServer();
  PostgresServer(const PostgresServer&) = delete;
  PostgresServer& operator=(const PostgresServer&) = delete;

  // Makes the cluster on the first start. false: why says what is missing
  // or what the server's log says.
  bool start(std::string& why);
  // immediate: the server quits at once, as if it crashed, and every open
  // transaction is lost.
  bool stop(bool immediate, std::string& why);

  // postgresql:// URI of a database on the server, as the superuser.
  std::string uri(const std::string& database) const;
  // Makes the database; its uri(), or "" with why.
  std::string createDatabase(const std::string& name, std::string& why);
  const std::string& directory() const { return scratch_.path(); }

 private:
  bool makeCluster(std::string& why);
  // Runs a server program as the server's account; false with its log.
  bool runProgram(const std::string& program, const std::vector<std::string>& arguments,
                  std::string& why);

  ScratchDirectory scratch_;
  std::string binaries_;
  bool made_ = false;
  bool running_ = false;
  bool roleMade_ = false;
  pid_t owner_;
  pid_t keeper_ = -1;
  int keeperPipe_ = -1;
};

// The process's one server, started on first use; nullptr with why when it
// cannot start. Tests keep apart with a database each.
PostgresServer* sharedPostgresServer(std::string& why);
// A database of its own on the shared server: its URI, or "" with why.
// settings: the database's defaults for its sessions, "name = value".
std::string freshPostgresDatabase(std::string& why, const std::vector<std::string>& settings = {});
