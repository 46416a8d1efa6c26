#include "base/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string>

#include "base/fault_seam.h"
#include "base/write_all.h"

namespace {

mode_t modeForNewFile() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

void syncCurrentDirectory() {
  const int fd = ::open(".", O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  seamDirectorySync(fd);
  seamClose(fd);
}

mode_t modeFor(const char* name, int permissions) {
  if (permissions != kKeepPermissions) return static_cast<mode_t>(permissions);
  struct stat existing;
  return ::stat(name, &existing) == 0 ? (existing.st_mode & 07777) : modeForNewFile();
}

}  // namespace

bool replaceFileAtomically(const char* name, const unsigned char* bytes, std::size_t count,
                           int permissions) {
  const mode_t mode = modeFor(name, permissions);

  std::string temporary = std::string(name) + ".XXXXXX";
  // A write past a file-size limit must fail, not kill the program.
  struct sigaction ignore {}, previous {};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGXFSZ, &ignore, &previous);
  // A signal that ends the program waits until the replacement is done or
  // undone, so it can leave no temporary file behind.
  sigset_t ending, before;
  sigemptyset(&ending);
  for (int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&ending, signalNumber);
  ::sigprocmask(SIG_BLOCK, &ending, &before);

  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);  // mode 0600
  bool ok = fd >= 0;
  if (ok) {
    ok = writeAll(fd, bytes, count) && ::fchmod(fd, mode) == 0 && seamFsync(fd) == 0;
    ok = (seamClose(fd) == 0) && ok;
    ok = ok && seamRename(temporary.c_str(), name) == 0;
    if (!ok) ::unlink(temporary.c_str());
  }
  ::sigprocmask(SIG_SETMASK, &before, nullptr);
  ::sigaction(SIGXFSZ, &previous, nullptr);
  if (ok) syncCurrentDirectory();
  return ok;
}
