// The store lock on a real directory that its user may search and write
// but not read (mode 0300): the open the lock needs is refused. Root reads
// any directory, so a root run checks as the unprivileged user "nobody".
#include "shell/store_lock.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "tests/support/scratch_directory.h"

namespace {

constexpr uid_t kNobody = 65534;

// takeStoreLock's outcome in a child process working in directory as a
// user without the right to read it, and the errno it left; -1 when the
// child could not be set up.
struct ChildLock {
  int outcome;
  int error;
};

ChildLock lockAsUnprivilegedUser(const std::string& directory) {
  int results[2];
  if (pipe(results) != 0) return {-1, 0};
  const pid_t child = fork();
  if (child == 0) {
    ::close(results[0]);
    int answer[2] = {-1, 0};
    const bool dropped = ::chdir(directory.c_str()) == 0 &&
                         (geteuid() != 0 || (setgroups(0, nullptr) == 0 && setgid(kNobody) == 0 &&
                                             setuid(kNobody) == 0));
    if (dropped) {
      StoreLockHolder holder;
      answer[0] = static_cast<int>(takeStoreLock(&holder));
      answer[1] = errno;
    }
    const ssize_t written = ::write(results[1], answer, sizeof answer);
    _exit(written == sizeof answer ? 0 : 1);
  }
  ::close(results[1]);
  int answer[2] = {-1, 0};
  const bool read = ::read(results[0], answer, sizeof answer) == sizeof answer;
  ::close(results[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!read) return {-1, 0};
  return {answer[0], answer[1]};
}

TEST(StoreLockTest, ADirectoryThatCannotBeReadIsUnopenable) {
  ScratchDirectory store;
  if (geteuid() == 0) {
    ASSERT_EQ(chown(store.path().c_str(), kNobody, kNobody), 0);
  }
  ASSERT_EQ(chmod(store.path().c_str(), 0300), 0);
  const ChildLock lock = lockAsUnprivilegedUser(store.path());
  ASSERT_NE(lock.outcome, -1) << "the child could not take the user's place";
  EXPECT_EQ(lock.outcome, static_cast<int>(StoreLock::kUnopenable));
  EXPECT_EQ(lock.error, EACCES);
  // The same directory made readable is locked.
  ASSERT_EQ(chmod(store.path().c_str(), 0700), 0);
  EXPECT_EQ(lockAsUnprivilegedUser(store.path()).outcome, static_cast<int>(StoreLock::kHeld));
}

// The lock is the holder's: a second holder, even in the same process, is
// refused while the first keeps it, and takes it once the first is gone.
TEST(StoreLockTest, AHolderKeepsTheLockUntilItGoesOutOfScope) {
  ScratchDirectory store(ScratchDirectory::kMakeCurrent);
  {
    StoreLockHolder first;
    ASSERT_EQ(takeStoreLock(&first), StoreLock::kHeld);
    EXPECT_GE(first.directory, 0);
    StoreLockHolder second;
    EXPECT_EQ(takeStoreLock(&second), StoreLock::kInUse);
    EXPECT_EQ(second.directory, -1);
    // Taken again by its own holder, the lock is given up and taken anew.
    EXPECT_EQ(takeStoreLock(&first), StoreLock::kHeld);
  }
  StoreLockHolder later;
  EXPECT_TRUE(lockStore(&later));
}

}  // namespace
