#include "base/fault_seam.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>

namespace {

constexpr int kKinds = static_cast<int>(SystemCall::kOpenDirectory) + 1;

struct PlannedFault {
  bool planned;
  int errorNumber;
  int failingCall;  // kEveryCall, or the number of the call that fails
  int callsSeen;
};

PlannedFault faults[kKinds];
int callsMade[kKinds];
bool anyFaultPlanned = false;

// Counts the call; true, with errno set, when it is to fail.
bool failsNow(SystemCall kind) {
  ++callsMade[static_cast<int>(kind)];
  if (!anyFaultPlanned) return false;
  PlannedFault& fault = faults[static_cast<int>(kind)];
  if (!fault.planned) return false;
  ++fault.callsSeen;
  if (fault.failingCall != kEveryCall && fault.callsSeen != fault.failingCall) return false;
  errno = fault.errorNumber;
  return true;
}

}  // namespace

void failSystemCall(SystemCall kind, int errorNumber, int call) {
  faults[static_cast<int>(kind)] = PlannedFault{true, errorNumber, call, 0};
  anyFaultPlanned = true;
}

void clearSystemCallFaults() {
  for (PlannedFault& fault : faults) fault = PlannedFault{};
  for (int& count : callsMade) count = 0;
  anyFaultPlanned = false;
}

int systemCallsMade(SystemCall kind) { return callsMade[static_cast<int>(kind)]; }

int seamCreate(const char* name, int flags, mode_t mode) {
  if (failsNow(SystemCall::kCreate)) return -1;
  return ::open(name, flags, mode);
}

ssize_t seamWrite(int fd, const void* data, std::size_t count) {
  if (failsNow(SystemCall::kWrite)) return -1;
  return ::write(fd, data, count);
}

int seamFsync(int fd) {
  if (failsNow(SystemCall::kFsync)) return -1;
  return ::fsync(fd);
}

int seamRename(const char* from, const char* to) {
  if (failsNow(SystemCall::kRename)) return -1;
  return ::rename(from, to);
}

int seamDirectorySync(int directoryFd) {
  if (failsNow(SystemCall::kDirectorySync)) return -1;
  return ::fsync(directoryFd);
}

int seamClose(int fd) {
  const int result = ::close(fd);
  if (failsNow(SystemCall::kClose)) return -1;
  return result;
}

int seamOpenDirectory(const char* name) {
  if (failsNow(SystemCall::kOpenDirectory)) return -1;
  return ::open(name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}
