/*
 * Builds a private PostgreSQL cluster on first start and drives it by running initdb and pg_ctl as
 * child processes, while SQL goes through short libpq connections. Steps that can fail return
 * false or an empty string and put the reason in why. The flags made_, running_ and roleMade_ let
 * start and stop be repeated without redoing finished work. A keeper shell is forked before any
 * server exists and waits on a pipe whose write end this process holds. The shared server at the
 * end hands out a numbered database to each request.
 */
#include "tests/support/postgres_server.h"

#include <fcntl.h>
#include <glob.h>
#include <grp.h>
#include <libpq-fe.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <vector>

#include "tests/support/files.h"

namespace {

// With TCP off, the port only names the socket file in the scratch directory, so servers in
// different directories do not clash.
constexpr int kPort = 5432;

bool isExecutable(const std::string& path) { return ::access(path.c_str(), X_OK) == 0; }

// The directory of initdb and pg_ctl: the newest of Debian's
// /usr/lib/postgresql/VERSION/bin, else pg_config's, else PATH's.
std::string serverBinaries() {
  glob_t found{};
  std::vector<std::string> candidates;
  if (::glob("/usr/lib/postgresql/*/bin/initdb", 0, nullptr, &found) == 0)
    for (std::size_t i = 0; i < found.gl_pathc; ++i) candidates.push_back(found.gl_pathv[i]);
  ::globfree(&found);
  // The prefix "/usr/lib/postgresql/" is 20 characters long and stoi stops at the next slash, so
  // ".../15/bin/initdb" sorts as 15.
  std::sort(candidates.begin(), candidates.end(), [](const std::string& a, const std::string& b) {
    // By version number: 9 before 15.
    return std::stoi(a.substr(20)) < std::stoi(b.substr(20));
  });
  for (auto at = candidates.rbegin(); at != candidates.rend(); ++at) {
    // Drops the 7 characters of "/initdb".
    const std::string directory = at->substr(0, at->size() - 7);
    if (isExecutable(*at) && isExecutable(directory + "/pg_ctl")) return directory;
  }
  // Without pg_config the shell prints nothing to standard output, fgets fails, and the search
  // goes on to PATH.
  if (FILE* pipe = ::popen("pg_config --bindir 2>/dev/null", "r")) {
    char line[4096] = "";
    const bool read = std::fgets(line, sizeof line, pipe) != nullptr;
    ::pclose(pipe);
    std::string directory = read ? line : "";
    while (!directory.empty() && directory.back() == '\n') directory.pop_back();
    if (!directory.empty() && isExecutable(directory + "/initdb") &&
        isExecutable(directory + "/pg_ctl"))
      return directory;
  }
  const char* path = std::getenv("PATH");
  std::stringstream directories(path ? path : "");
  for (std::string directory; std::getline(directories, directory, ':');)
    if (!directory.empty() && isExecutable(directory + "/initdb") &&
        isExecutable(directory + "/pg_ctl"))
      return directory;
  return "";
}

// The account the server runs as: root's tests hand it to postgres (or
// nobody), since the server refuses to run as root.
struct Account {
  bool change = false;
  uid_t uid = 0;
  gid_t gid = 0;
};

// change stays false when the caller is not root, and also when neither account exists; the
// programs then run under the caller's own ids.
Account serverAccount() {
  Account account;
  if (::geteuid() != 0) return account;
  for (const char* name : {"postgres", "nobody"}) {
    if (const passwd* entry = ::getpwnam(name)) {
      account = {true, entry->pw_uid, entry->pw_gid};
      return account;
    }
  }
  return account;
}

// Keeps a path intact inside a URI's query, where a raw "&" or "%" would be read as syntax:
// "/tmp/a" becomes "%2Ftmp%2Fa".
std::string percentEncoded(const std::string& text) {
  static const char* hex = "0123456789ABCDEF";
  std::string encoded;
  // The unsigned type matters: isalnum must not get a negative value, and c >> 4 has to stay
  // within 0 to 15 to index hex.
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      encoded += static_cast<char>(c);
    } else {
      encoded += '%';
      encoded += hex[c >> 4];
      encoded += hex[c & 15];
    }
  }
  return encoded;
}

// The keeper: a shell that waits for the test process's end (its end of
// the pipe closes), then stops a server still running and removes the
// directory. The directory is its argument, never part of the script.
constexpr const char* kKeeperScript =
    "cat >/dev/null\n"
    "pid=$(head -n 1 \"$1/data/postmaster.pid\" 2>/dev/null)\n"
    "if [ -n \"$pid\" ] && kill -QUIT \"$pid\" 2>/dev/null; then\n"
    "  n=0; while kill -0 \"$pid\" 2>/dev/null && [ $n -lt 100 ]; do sleep 0.1; n=$((n+1)); done\n"
    "fi\n"
    "rm -rf \"$1\"\n";

// Writes text to path, never through a link in its place: run as root, the
// tests write into directories that the server's account owns.
bool writeOwnFile(const std::string& path, const std::string& text, bool append) {
  const int fd =
      ::open(path.c_str(),
             O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | (append ? O_APPEND : O_TRUNC), 0600);
  if (fd < 0) return false;
  // A short write counts as a failure.
  const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  // close comes first in the condition so that the descriptor is released even when the write
  // failed.
  return ::close(fd) == 0 && written;
}

// Opens a connection for this one statement. Only PGRES_COMMAND_OK counts as done, so a statement
// that returns rows, such as a SELECT, would be reported as failed.
bool runQuery(const std::string& uri, const std::string& sql, std::string& why) {
  PGconn* connection = ::PQconnectdb(uri.c_str());
  bool done = ::PQstatus(connection) == CONNECTION_OK;
  if (done) {
    PGresult* result = ::PQexec(connection, sql.c_str());
    done = ::PQresultStatus(result) == PGRES_COMMAND_OK;
    // The message belongs to the result and is copied into why before PQclear frees it.
    if (!done) why = ::PQresultErrorMessage(result);
    ::PQclear(result);
  } else {
    why = ::PQerrorMessage(connection);
  }
  ::PQfinish(connection);
  return done;
}

}  // namespace

PostgresServer::PostgresServer()
    : scratch_(ScratchDirectory::kKeepCurrentDirectory, "payrota-pg"), owner_(::getpid()) {}

PostgresServer::~PostgresServer() {
  // A forked child of the tests inherits the object; only its owner stops
  // the server.
  if (::getpid() != owner_) return;
  std::string ignored;
  // The server is stopped while its data directory still exists; only then is the keeper let go,
  // since it deletes that directory.
  if (running_) stop(false, ignored);
  // Closing the write end gives the keeper's cat its end of file, which sets off the rest of its
  // script.
  if (keeperPipe_ >= 0) ::close(keeperPipe_);
  // Waiting here means the keeper has finished before scratch_ is destroyed, as members go after
  // this body.
  if (keeper_ > 0) ::waitpid(keeper_, nullptr, 0);
}

// Forks, switches to the server's account in the child, and sends both output streams to a log
// file that is read back on failure. Only the direct child is waited for, so a server that pg_ctl
// leaves running does not hold up the caller.
bool PostgresServer::runProgram(const std::string& program,
                                const std::vector<std::string>& arguments, std::string& why) {
  const Account account = serverAccount();
  const std::string log = scratch_.file("program.log");
  std::vector<std::string> words{binaries_ + "/" + program};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // argv points into the strings of words, so words must not change from here on.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const pid_t child = ::fork();
  if (child < 0) {
    why = "cannot fork for " + program;
    return false;
  }
  if (child == 0) {
    // Made anew, never through a link the server's account put in its place.
    ::unlink(log.c_str());
    const int output =
        ::open(log.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    const int nothing = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    // Descriptors made by dup2 do not carry close-on-exec, so 0, 1 and 2 survive execv while the
    // originals close.
    if (output < 0 || nothing < 0 || ::dup2(nothing, 0) < 0 || ::dup2(output, 1) < 0 ||
        ::dup2(output, 2) < 0)
      ::_exit(126);
    // Giving the log away needs root, so it comes before the ids change.
    if (account.change && ::fchown(1, account.uid, account.gid) != 0) ::_exit(126);
    // The user id goes last: after setuid the child may no longer change its groups.
    if (account.change &&
        (::setgroups(0, nullptr) != 0 || ::setgid(account.gid) != 0 || ::setuid(account.uid) != 0))
      ::_exit(126);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
  std::string output = readFileBytes(log);
  // Newlines become spaces so that the reason fits on one line.
  for (char& c : output)
    if (c == '\n') c = ' ';
  why = program + " failed: " + output;
  return false;
}

bool PostgresServer::makeCluster(std::string& why) {
  binaries_ = serverBinaries();
  if (binaries_.empty()) {
    why =
        "no PostgreSQL server programs (initdb, pg_ctl) under /usr/lib/postgresql/*/bin, "
        "pg_config --bindir or PATH: install the Debian package postgresql "
        "(sh tools/install-deps.sh test)";
    return false;
  }
  const std::string socket = scratch_.file(".s.PGSQL." + std::to_string(kPort));
  // A Unix socket address holds about 108 bytes on Linux; checking before initdb gives a clear
  // reason early.
  if (socket.size() >= 100) {
    why = "the scratch directory's path is too long for a Unix socket: " + socket;
    return false;
  }
  const Account account = serverAccount();
  // initdb runs as the server's account and creates data inside this directory, so the account
  // must own it first.
  if (account.change && ::chown(scratch_.path().c_str(), account.uid, account.gid) != 0) {
    why = "cannot hand the scratch directory to the server's account";
    return false;
  }
  // The keeper, started before the server, so that no path leaves it
  // running.
  int ends[2];
  // Close-on-exec keeps the write end out of the programs started later. A server that inherited
  // it would hold the pipe open, and the keeper would never notice this process ending.
  if (::pipe2(ends, O_CLOEXEC) != 0) {
    why = "cannot make the keeper's pipe";
    return false;
  }
  keeper_ = ::fork();
  if (keeper_ == 0) {
    ::dup2(ends[0], 0);
    ::execl("/bin/sh", "sh", "-c", kKeeperScript, "postgres-keeper", scratch_.path().c_str(),
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(ends[0]);
  // Stays open for the life of the object; the kernel closes it if the process dies.
  keeperPipe_ = ends[1];

  const std::string data = scratch_.file("data");
  if (!runProgram("initdb",
                  {"--pgdata=" + data, "--username=postgres", "--auth=trust", "--encoding=UTF8",
                   "--locale=C", "--no-sync", "--no-instructions"},
                  why))
    return false;
  const std::string configuration = "listen_addresses = ''\nunix_socket_directories = '" +
                                    scratch_.path() + "'\nport = " + std::to_string(kPort) +
                                    "\nfsync = off\nfull_page_writes = off\n"
                                    "shared_buffers = 16MB\nmax_connections = 40\n";
  // The role "secretive" signs in with its password; everyone else is
  // trusted on the socket.
  const std::string access = "local all secretive scram-sha-256\nlocal all all trust\n";
  // The settings are appended because the last value of a name wins over initdb's defaults. The
  // access file is replaced, and its first matching line decides, so the line for "secretive" must
  // precede the general one.
  if (!writeOwnFile(data + "/postgresql.conf", configuration, true) ||
      !writeOwnFile(data + "/pg_hba.conf", access, false)) {
    why = "cannot write the server's configuration";
    return false;
  }
  // Later starts reuse the data directory, so databases outlast a stop and restart.
  made_ = true;
  return true;
}

bool PostgresServer::start(std::string& why) {
  if (running_) return true;
  if (!made_ && !makeCluster(why)) return false;
  if (!runProgram("pg_ctl",
                  {"start", "--wait", "--pgdata=" + scratch_.file("data"),
                   "--log=" + scratch_.file("data/server.log")},
                  why)) {
    // The server's own log usually holds the cause, so it is added to what pg_ctl printed.
    why += ' ';
    why += readFileBytes(scratch_.file("data/server.log"));
    return false;
  }
  // Set before the role is made, so that the destructor stops the server even if that query fails.
  running_ = true;
  // Roles are stored in the cluster; creating this one again after a restart would fail.
  if (!roleMade_) {
    std::string sql = "CREATE ROLE secretive LOGIN SUPERUSER PASSWORD '";
    sql += kPasswordOfSecretive;
    sql += "'";
    if (!runQuery(uri("postgres"), sql, why)) return false;
    roleMade_ = true;
  }
  return true;
}

bool PostgresServer::stop(bool immediate, std::string& why) {
  if (!running_) return true;
  // Cleared before pg_ctl runs, so a failed stop is not tried again by the destructor; the keeper
  // still signals a server that is left.
  running_ = false;
  return runProgram("pg_ctl",
                    {"stop", "--wait", "--pgdata=" + scratch_.file("data"),
                     std::string("--mode=") + (immediate ? "immediate" : "fast")},
                    why);
}

std::string PostgresServer::uri(const std::string& database) const {
  return "postgresql:///" + database + "?host=" + percentEncoded(scratch_.path()) +
         "&port=" + std::to_string(kPort) + "&user=postgres";
}

// Connects to "postgres", which initdb creates, because a new database has to be made from an
// existing one.
std::string PostgresServer::createDatabase(const std::string& name, std::string& why) {
  if (!runQuery(uri("postgres"), "CREATE DATABASE \"" + name + "\"", why)) return "";
  return uri(name);
}

PostgresServer* sharedPostgresServer(std::string& why) {
  static std::unique_ptr<PostgresServer> server;
  static std::string problem;
  // One failed start is remembered in problem, so later callers get the same reason at once
  // instead of another attempt.
  if (!server && problem.empty()) {
    auto started = std::make_unique<PostgresServer>();
    if (started->start(problem))
      server = std::move(started);
    else if (problem.empty())
      problem = "the PostgreSQL server did not start";
  }
  why = problem;
  return server.get();
}

std::string freshPostgresDatabase(std::string& why, const std::vector<std::string>& settings) {
  static int databases = 0;
  PostgresServer* server = sharedPostgresServer(why);
  if (!server) return "";
  // The counter gives test_1, test_2 and so on, unique because the server belongs to this process.
  const std::string name = "test_" + std::to_string(++databases);
  std::string uri = server->createDatabase(name, why);
  // Such defaults apply to sessions opened afterwards, hence before the URI is returned. The first
  // failure empties the URI, which skips the remaining settings and keeps its reason in why.
  for (const std::string& setting : settings)
    if (!uri.empty() &&
        !runQuery(server->uri("postgres"), "ALTER DATABASE \"" + name + "\" SET " + setting, why))
      uri.clear();
  return uri;
}
