/*
 * Exercises the replacement of a file through the single call replaceFileAtomically and through
 * AtomicFile, which is opened, written to and committed. New bytes gather in "target.tmp", and the
 * commit renames it over "target". Faults are planned per system call before the action under
 * test. Most checks then compare three things: the file's content, its mode and the directory's
 * listing, where a forgotten temporary would show.
 */
#include "base/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "base/fault_seam.h"
#include "base/pending_temporary.h"
#include "tests/base/scoped_umask.h"
#include "tests/support/files.h"
#include "tests/support/read_only_directory.h"
#include "tests/support/scratch_directory.h"

namespace {

class AtomicFileTest : public ::testing::Test {
 protected:
  // Planned faults belong to the process, not to the fixture, so they are cleared on both sides of
  // a test. The tests that count system calls rely on starting from none.
  void SetUp() override { clearSystemCallFaults(); }
  void TearDown() override { clearSystemCallFaults(); }

  // With the default a replaced file keeps its mode; a number given instead is set as it stands.
  static bool replaceWith(const std::string& bytes, int permissions = kKeepPermissions) {
    return replaceFileAtomically("target", reinterpret_cast<const unsigned char*>(bytes.data()),
                                 bytes.size(), permissions);
  }

  // Being the current directory, it lets the tests use bare names such as "target", and
  // directoryEntries() lists nothing from outside the test.
  ScratchDirectory scratch{ScratchDirectory::kMakeCurrent};
};

// Every step up to the rename can fail; each leaves the old file whole,
// with its mode, and no temporary file beside it.
TEST_F(AtomicFileTest, AFailingStepKeepsTheOldFileAndLeavesNoTemporary) {
  const struct {
    const char* step;
    SystemCall call;
    int error;
  } cases[] = {
      {"create", SystemCall::kCreate, EACCES},  // a read-only directory
      {"create", SystemCall::kCreate, EROFS},  {"write", SystemCall::kWrite, ENOSPC},
      {"write", SystemCall::kWrite, EIO},      {"fsync", SystemCall::kFsync, EIO},
      {"fsync", SystemCall::kFsync, ENOSPC},   {"close", SystemCall::kClose, EIO},
      {"rename", SystemCall::kRename, EIO},    {"rename", SystemCall::kRename, ENOSPC},
  };
  const std::string old = "the old file\n";
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.step) + " fails with errno " + std::to_string(c.error));
    writeFileBytes("target", old);
    // 0640 is not the 0600 that a new file gets, so a kept mode can be told from a fresh one.
    ASSERT_EQ(::chmod("target", 0640), 0);
    failSystemCall(c.call, c.error);
    EXPECT_FALSE(replaceWith(std::string(5000, 'n')));
    // Ends this case's fault before the next round plans its own.
    clearSystemCallFaults();
    EXPECT_EQ(readFileBytes("target"), old);
    EXPECT_EQ(fileMode("target"), 0640);
    EXPECT_EQ(directoryEntries(), std::vector<std::string>{"target"});
  }
}

// The rename has happened: the file is whole and new, but the save is not
// known to be on disk, so it is a failure.
TEST_F(AtomicFileTest, AFailingDirectorySyncFailsWithTheNewFileWhole) {
  writeFileBytes("target", "old");
  failSystemCall(SystemCall::kDirectorySync, EIO);
  EXPECT_FALSE(replaceWith("new"));
  // This is the one failure after which the new content is in place: false from the call does not
  // by itself mean that the old file is still there.
  EXPECT_EQ(readFileBytes("target"), "new");
  EXPECT_EQ(directoryEntries(), std::vector<std::string>{"target"});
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

TEST_F(AtomicFileTest, ANewFileIsOwnerOnlyWhateverTheUmaskUnlessAModeIsGiven) {
  // Mask 0000 takes nothing away, so the 0600 must come from the writer. Mask 0077 would cut 0755
  // down to 0700 if the mode were only passed when the file is created.
  for (mode_t mask : {0000, 0022, 0077}) {
    SCOPED_TRACE(mask);
    const ScopedUmask umask(mask);
    // Otherwise the second round would find the 0755 file of the first and rightly keep its mode.
    std::filesystem::remove("target");
    ASSERT_TRUE(replaceWith("new"));
    EXPECT_EQ(fileMode("target"), 0600);
    // A given mode holds for a new file and a replaced one alike.
    ASSERT_TRUE(replaceWith("again", 0755));
    EXPECT_EQ(fileMode("target"), 0755);
  }
}

TEST_F(AtomicFileTest, StreamsThroughABoundedBufferAndCommitsTheWhole) {
  writeFileBytes("target", "old");
  std::string expected;
  {
    AtomicFile file("target");
    ASSERT_TRUE(file.isOpen());
    // Many small writes, 190,000 bytes in all, come before a single one larger than three buffers,
    // so both gathering and large writes are covered. The changing letter makes a lost or swapped
    // piece visible.
    for (int i = 0; i < 1000; ++i) {
      const std::string piece(190, static_cast<char>('a' + i % 26));
      ASSERT_TRUE(file.write(piece.data(), piece.size()));
      expected += piece;
    }
    const std::string large(3 * kAtomicFileBufferSize + 7, 'L');
    ASSERT_TRUE(file.write(large.data(), large.size()));
    expected += large;
    // All but the last buffer's worth is in the temporary already, and the
    // file itself is untouched until the commit.
    EXPECT_GE(readFileBytes("target.tmp").size(), expected.size() - kAtomicFileBufferSize);
    EXPECT_EQ(readFileBytes("target"), "old");
    // The block ends right after this, so the checks below also show that destroying a committed
    // AtomicFile leaves the new file alone.
    ASSERT_TRUE(file.commit());
  }
  EXPECT_EQ(readFileBytes("target"), expected);
  EXPECT_EQ(directoryEntries(), std::vector<std::string>{"target"});
}

TEST_F(AtomicFileTest, WithoutACommitOrAfterABreakTheTemporaryIsRemoved) {
  writeFileBytes("target", "old");
  {
    AtomicFile file("target");
    ASSERT_TRUE(file.write("partial", 7));
    EXPECT_TRUE(fileExists("target.tmp"));
  }
  EXPECT_EQ(directoryEntries(), std::vector<std::string>{"target"});

  AtomicFile file("target");
  ASSERT_TRUE(file.write("partial", 7));
  // The AtomicFile is still alive here, so the clean listing is the work of this call and not of
  // the destructor.
  removePendingTemporary();  // what the break path does before the program dies
  EXPECT_EQ(directoryEntries(), std::vector<std::string>{"target"});
  EXPECT_EQ(readFileBytes("target"), "old");
}

TEST_F(AtomicFileTest, AFileInASubdirectoryIsReplacedThere) {
  std::filesystem::create_directory("sub");
  writeFileBytes("sub/target", "old");
  AtomicFile file("sub/target");
  ASSERT_TRUE(file.write("new", 3));
  // The temporary has to be beside its target: a rename cannot cross from one file system to
  // another.
  EXPECT_TRUE(fileExists("sub/target.tmp"));
  ASSERT_TRUE(file.commit());
  EXPECT_EQ(systemCallsMade(SystemCall::kDirectorySync), 1);
  EXPECT_EQ(readFileBytes("sub/target"), "new");
  EXPECT_EQ(directoryEntries("sub"), std::vector<std::string>{"target"});
  EXPECT_EQ(directoryEntries(), std::vector<std::string>{"sub"});
}

TEST_F(AtomicFileTest, ALinkInThePlaceOfTheFileIsReplacedNotWrittenThrough) {
  writeFileBytes("elsewhere", "not ours");
  ASSERT_EQ(::chmod("elsewhere", 0644), 0);
  ASSERT_EQ(::symlink("elsewhere", "target"), 0);
  ASSERT_TRUE(replaceWith("new"));
  EXPECT_FALSE(std::filesystem::is_symlink("target"));
  EXPECT_EQ(readFileBytes("target"), "new");
  // The mode is that of a new file, not the 0644 of the file the link pointed to.
  EXPECT_EQ(fileMode("target"), 0600);
  EXPECT_EQ(readFileBytes("elsewhere"), "not ours");
}

TEST_F(AtomicFileTest, NoFileOtherThanARegularOneOrALinkIsReplaced) {
  std::filesystem::create_directory("directory");
  ASSERT_EQ(::mkfifo("fifo", 0600), 0);
  for (const char* name : {"directory", "fifo"}) {
    SCOPED_TRACE(name);
    AtomicFile file(name);
    // An AtomicFile that failed to open can still be called; write and commit just return false.
    EXPECT_FALSE(file.isOpen());
    EXPECT_FALSE(file.write("x", 1));
    EXPECT_FALSE(file.commit());
  }
  EXPECT_EQ(systemCallsMade(SystemCall::kCreate), 0) << "no temporary was made";
  EXPECT_EQ(directoryEntries(), (std::vector<std::string>{"directory", "fifo"}));
}

// Whatever a kill left under the temporary's name is replaced, never
// followed or waited on.
TEST_F(AtomicFileTest, WhateverHasTheTemporarysNameIsReplaced) {
  writeFileBytes("victim", "not ours");
  const struct {
    const char* what;
    // The lambdas capture nothing, so they convert to plain function pointers, and they return
    // void, as the ASSERT macros require.
    void (*plant)();
  } cases[] = {
      {"a stale temporary", [] { writeFileBytes("target.tmp", "stale half-written file"); }},
      {"a link", [] { ASSERT_EQ(::symlink("victim", "target.tmp"), 0); }},
      {"a dangling link", [] { ASSERT_EQ(::symlink("missing", "target.tmp"), 0); }},
      {"a FIFO", [] { ASSERT_EQ(::mkfifo("target.tmp", 0600), 0); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    writeFileBytes("target", "old");
    // The obstacle must be in place before the replacement starts, since that is when the
    // temporary's name is taken.
    c.plant();
    ASSERT_TRUE(replaceWith("new"));
    EXPECT_EQ(readFileBytes("target"), "new");
    EXPECT_EQ(readFileBytes("victim"), "not ours");
    // The listing also has no "missing", so the dangling link was not followed to create a file
    // there.
    EXPECT_EQ(directoryEntries(), (std::vector<std::string>{"target", "victim"}));
  }
}

TEST_F(AtomicFileTest, AReadOnlyDirectoryKeepsTheOldFile) {
  std::filesystem::create_directory("locked");
  for (const ReadOnlyDirectory::Kind kind : ReadOnlyDirectory::kindsForThisUser()) {
    SCOPED_TRACE(ReadOnlyDirectory::name(kind));
    writeFileBytes("locked/target", "old");
    {
      // Declared before the AtomicFile and so destroyed after it: the directory is still read-only
      // while the AtomicFile goes away. The checks below run once both are gone.
      const ReadOnlyDirectory readOnly(kind, "locked");
      AtomicFile file("locked/target");
      EXPECT_FALSE(file.isOpen());
      EXPECT_FALSE(file.commit());
    }
    EXPECT_EQ(readFileBytes("locked/target"), "old");
    EXPECT_EQ(directoryEntries("locked"), std::vector<std::string>{"target"});
  }
}

}  // namespace
