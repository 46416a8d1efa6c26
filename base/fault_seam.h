// The system calls that put file data on disk, and the open of the store's
// directory that its lock is taken on, made through one seam so that a test
// can make a chosen call fail with a chosen errno: the n-th call of a kind
// from the moment the fault is planned, or every call of it. The seam also
// counts the calls of each kind, so a test can fail each of them in turn.
// Without a planned fault each wrapper is the plain system call behind a
// counter and one test of a flag. The wrappers touch only the seam's one
// plan (constant-initialized) and errno, so they are as async-signal-safe
// as the calls they wrap.
#pragma once

#include <sys/types.h>

#include <cstddef>

enum class SystemCall { kCreate, kWrite, kFsync, kRename, kDirectorySync, kClose, kOpenDirectory };

constexpr int kEveryCall = 0;

// From now on the call-th call of this kind (counted from 1), or every call
// with kEveryCall, fails with errorNumber. A failing call does nothing,
// except a failing close, which still closes the descriptor. One fault per
// kind: planning another replaces it and restarts its count.
void failSystemCall(SystemCall kind, int errorNumber, int call = kEveryCall);
// Removes every planned fault and sets every count to zero.
void clearSystemCallFaults();
// Calls of the kind made since the last clearSystemCallFaults, failed ones
// included.
int systemCallsMade(SystemCall kind);

// open(2) of a new file for writing (flags include O_CREAT).
int seamCreate(const char* name, int flags, mode_t mode);
ssize_t seamWrite(int fd, const void* data, std::size_t count);
int seamFsync(int fd);
int seamRename(const char* from, const char* to);
// fsync of an open directory, so that a rename in it is on disk.
int seamDirectorySync(int directoryFd);
int seamClose(int fd);
// open(2) of a directory for reading (O_RDONLY | O_DIRECTORY | O_CLOEXEC).
int seamOpenDirectory(const char* name);
