#include "access/infraction_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "base/clock.h"

void markHidden(const char* fileName) {
  // Opening for reading and writing refuses directories, so only a real file
  // of ours has its permissions changed.
  const int fd = ::open(fileName, O_RDWR | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return;
  ::fchmod(fd, S_IRUSR | S_IWUSR);
  ::close(fd);
}

void logInfraction(int attemptCode) {
  // Created owner-only, so the log is never readable by others even for the
  // moment before markHidden.
  const int fd = ::open(kInfractionLog, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC,
                        S_IRUSR | S_IWUSR);
  if (fd >= 0) {
    if (std::FILE* log = ::fdopen(fd, "a")) {
      const std::time_t now = currentTime();
      std::fprintf(log, "Security Infraction %d at %s on %s.\n", attemptCode,
                   timeText(now).c_str(), dateText(now).c_str());
      std::fclose(log);
    } else {
      ::close(fd);
    }
  }
  markHidden(kInfractionLog);
}
