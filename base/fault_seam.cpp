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

// What the tests have asked of the seam: a fault per kind and the calls
// counted since the last clear. One plan for the process.
class FaultPlan {
 public:
  void plan(SystemCall kind, int errorNumber, int call) {
    faults_[index(kind)] = PlannedFault{true, errorNumber, call, 0};
    anyPlanned_ = true;
  }

  void clear() { *this = FaultPlan{}; }

  int callsMade(SystemCall kind) const { return callsMade_[index(kind)]; }

  // Counts the call; true, with errno set, when it is to fail.
  bool failsNow(SystemCall kind) {
    ++callsMade_[index(kind)];
    if (!anyPlanned_) return false;
    PlannedFault& fault = faults_[index(kind)];
    if (!fault.planned) return false;
    ++fault.callsSeen;
    if (fault.failingCall != kEveryCall && fault.callsSeen != fault.failingCall) return false;
    errno = fault.errorNumber;
    return true;
  }

 private:
  static int index(SystemCall kind) { return static_cast<int>(kind); }

  PlannedFault faults_[kKinds] = {};
  int callsMade_[kKinds] = {};
  bool anyPlanned_ = false;
};

// Constant-initialized: a wrapper may reach the plan before anything else
// has run, and from a signal handler, without a guard.
FaultPlan& faultPlan() {
  static constinit FaultPlan plan;
  return plan;
}

bool failsNow(SystemCall kind) { return faultPlan().failsNow(kind); }

}  // namespace

void failSystemCall(SystemCall kind, int errorNumber, int call) {
  faultPlan().plan(kind, errorNumber, call);
}

void clearSystemCallFaults() { faultPlan().clear(); }

int systemCallsMade(SystemCall kind) { return faultPlan().callsMade(kind); }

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
