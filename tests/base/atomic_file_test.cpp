#include "base/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>
#include <vector>

#include "base/fault_seam.h"
#include "tests/support/files.h"
#include "tests/support/scratch_directory.h"

namespace {

class AtomicFileTest : public ::testing::Test {
 protected:
  void TearDown() override { clearSystemCallFaults(); }

  static bool replaceWith(const std::string& bytes) {
    return replaceFileAtomically("target", reinterpret_cast<const unsigned char*>(bytes.data()),
                                 bytes.size());
  }

  ScratchDirectory scratch{ScratchDirectory::kMakeCurrent};
};

// Every step before the rename can fail; each leaves the old file whole,
// with its mode, and no temporary file beside it.
TEST_F(AtomicFileTest, AFailingStepKeepsTheOldFileAndLeavesNoTemporary) {
  const struct {
    const char* step;
    SystemCall call;
    int error;
  } cases[] = {
      {"write", SystemCall::kWrite, ENOSPC},
      {"write", SystemCall::kWrite, EIO},
      {"fsync", SystemCall::kFsync, EIO},
      {"close", SystemCall::kClose, EIO},
      {"rename", SystemCall::kRename, EIO},
  };
  const std::string old = "the old file\n";
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.step) + " fails with errno " + std::to_string(c.error));
    writeFileBytes("target", old);
    ASSERT_EQ(::chmod("target", 0640), 0);
    failSystemCall(c.call, c.error);
    EXPECT_FALSE(replaceWith(std::string(5000, 'n')));
    clearSystemCallFaults();
    EXPECT_EQ(readFileBytes("target"), old);
    EXPECT_EQ(fileMode("target"), 0640);
    EXPECT_EQ(directoryEntries(), std::vector<std::string>{"target"});
  }
}

TEST_F(AtomicFileTest, WithoutAFaultTheFileIsReplacedAndKeepsItsMode) {
  writeFileBytes("target", "the old file\n");
  ASSERT_EQ(::chmod("target", 0640), 0);
  // A fault planned for the second rename leaves the first alone.
  failSystemCall(SystemCall::kRename, EIO, 2);
  EXPECT_TRUE(replaceWith("new"));
  EXPECT_EQ(readFileBytes("target"), "new");
  EXPECT_EQ(fileMode("target"), 0640);
  EXPECT_EQ(directoryEntries(), std::vector<std::string>{"target"});
}

}  // namespace
