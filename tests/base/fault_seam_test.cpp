/*
 * Makes chosen system calls fail through the seam and checks what callers see: the result, errno,
 * the call counts and the bytes that reach the file. Planned faults and counts outlast the call
 * that set them, so the fixture clears them before and after each test. The last test plans no
 * fault: a real file-size limit fails the write in a child process.
 */
#include "base/fault_seam.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "base/write_all.h"
#include "tests/support/files.h"
#include "tests/support/scratch_directory.h"

namespace {

class FaultSeamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clearSystemCallFaults();
    fd = ::open(scratch.file("out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
  }
  void TearDown() override {
    clearSystemCallFaults();
    // A test that closes the descriptor itself sets fd to -1, so it is not closed twice.
    if (fd >= 0) ::close(fd);
  }

  // The result of each of `calls` one-byte writes: 1, or -errno.
  std::vector<int> writeResults(int calls) {
    std::vector<int> results;
    for (int i = 0; i < calls; ++i) {
      // Cleared so that a failure which sets no errno gives 0, not an older code.
      errno = 0;
      const ssize_t done = seamWrite(fd, "x", 1);
      results.push_back(done < 0 ? -errno : static_cast<int>(done));
    }
    return results;
  }

  ScratchDirectory scratch;
  int fd = -1;
};

TEST_F(FaultSeamTest, TheChosenCallOrEveryCallFailsWithTheChosenError) {
  failSystemCall(SystemCall::kWrite, EIO, 2);
  EXPECT_EQ(writeResults(3), (std::vector<int>{1, -EIO, 1}));
  // Planning again restarts the count.
  failSystemCall(SystemCall::kWrite, ENOSPC, 1);
  EXPECT_EQ(writeResults(2), (std::vector<int>{-ENOSPC, 1}));
  failSystemCall(SystemCall::kWrite, ENOSPC);
  // With the 3 and 2 writes before, these make the 8 counted below: a new plan restarts the count
  // towards the failing call, not this total.
  EXPECT_EQ(writeResults(3), (std::vector<int>{-ENOSPC, -ENOSPC, -ENOSPC}));
  // A fault of one kind leaves the others alone.
  EXPECT_EQ(seamFsync(fd), 0);
  // Every call is counted, the failed ones too, until the faults are cleared.
  EXPECT_EQ(systemCallsMade(SystemCall::kWrite), 8);
  EXPECT_EQ(systemCallsMade(SystemCall::kFsync), 1);
  clearSystemCallFaults();
  EXPECT_EQ(writeResults(2), (std::vector<int>{1, 1}));
  EXPECT_EQ(systemCallsMade(SystemCall::kWrite), 2);
  // The four rounds put 2, 1, 0 and 2 bytes in the file; a failed call adds none.
  EXPECT_EQ(readFileBytes(scratch.file("out")), "xxxxx");
}

TEST_F(FaultSeamTest, AFailingCloseStillClosesTheDescriptor) {
  failSystemCall(SystemCall::kClose, EIO);
  errno = 0;
  EXPECT_EQ(seamClose(fd), -1);
  EXPECT_EQ(errno, EIO);
  EXPECT_EQ(::fcntl(fd, F_GETFD), -1) << "the descriptor is closed";
  fd = -1;
}

TEST_F(FaultSeamTest, WriteAllRetriesAnInterruptedWriteAndStopsAtAnError) {
  const struct {
    int error;
    int call;
    bool written;
    const char* bytes;
  } cases[] = {
      {EINTR, 1, true, "abcabc"},
      {ENOSPC, 1, false, "abc"},
      {EIO, kEveryCall, false, "abc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    ASSERT_EQ(::ftruncate(fd, 0), 0);
    ASSERT_EQ(::lseek(fd, 0, SEEK_SET), 0);
    ASSERT_TRUE(writeAll(fd, "abc", 3));
    // EINTR and ENOSPC strike the first write only, so another try would succeed: "abcabc" shows
    // that one followed EINTR, "abc" that none followed ENOSPC.
    failSystemCall(SystemCall::kWrite, c.error, c.call);
    EXPECT_EQ(writeAll(fd, "abc", 3), c.written);
    clearSystemCallFaults();
    EXPECT_EQ(readFileBytes(scratch.file("out")), c.bytes);
  }
}

}  // namespace

// Under a file-size limit the write fails with EFBIG; SIGXFSZ, which would
// kill the program half way through the file, is held off.
TEST(WriteAllToFileTest, AFileSizeLimitFailsTheWriteWithoutKillingTheProgram) {
  ScratchDirectory scratch;
  // The limit holds for a whole process, so a child takes it on and the test program keeps its
  // own.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child leaves by _exit, which runs no destructors and never returns to the test runner; its
  // exit status carries the result.
  if (child == 0) {
    const struct rlimit limit { 1024, 1024 };
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const int fd = ::open(scratch.file("big").c_str(), O_WRONLY | O_CREAT, 0600);
    const std::vector<char> bytes(4096, 'x');
    const bool written = writeAllToFile(fd, bytes.data(), bytes.size());
    ::_exit(!written && errno == EFBIG ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}
