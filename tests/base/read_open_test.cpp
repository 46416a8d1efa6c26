/*
 * Checks which names can be opened for reading, as a descriptor, a stream or a whole file, and
 * which errno the refused ones leave. Each test makes its files and links under relative names in
 * the fixture's scratch directory.
 */
#include "base/read_open.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/files.h"
#include "tests/support/scratch_directory.h"

namespace {

class ReadOpenTest : public ::testing::Test {
 protected:
  ScratchDirectory scratch{ScratchDirectory::kMakeCurrent};
};

TEST_F(ReadOpenTest, OpensARegularFileOrALinkToOne) {
  writeFileBytes("file", "bytes");
  ASSERT_EQ(::symlink("file", "link"), 0);
  for (const char* name : {"file", "link"}) {
    SCOPED_TRACE(name);
    struct stat info;
    const int fd = openForReading(name, &info);
    ASSERT_GE(fd, 0);
    // The size is that of the file opened, for the link too: the link's own size would be 4, the
    // length of its target's name.
    EXPECT_EQ(info.st_size, 5);
    char bytes[8];
    EXPECT_EQ(::read(fd, bytes, sizeof bytes), 5);
    ::close(fd);
  }
  std::FILE* stream = openStreamForReading("file");
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(std::fgetc(stream), 'b');
  std::fclose(stream);
}

// A FIFO without a writer would block a plain open or read for ever.
TEST_F(ReadOpenTest, AnythingButARegularFileIsRefusedWithoutWaiting) {
  std::filesystem::create_directory("directory");
  ASSERT_EQ(::mkfifo("fifo", 0600), 0);
  ASSERT_EQ(::symlink("fifo", "link to fifo"), 0);
  ASSERT_EQ(::symlink("/dev/null", "device"), 0);
  // A missing name gives the system's ENOENT; one that exists but is no regular file gives EINVAL,
  // a link being judged by what it leads to.
  const struct {
    const char* name;
    int error;
  } cases[] = {
      {"missing", ENOENT},      {"directory", EINVAL}, {"fifo", EINVAL},
      {"link to fifo", EINVAL}, {"device", EINVAL},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    errno = 0;
    EXPECT_EQ(openForReading(c.name), -1);
    EXPECT_EQ(errno, c.error);
    EXPECT_EQ(openStreamForReading(c.name), nullptr);
  }
}

// Refused, a link is never opened, whatever it leads to; the file itself
// still is.
TEST_F(ReadOpenTest, ARefusedLinkIsNeverFollowed) {
  writeFileBytes("file", "bytes");
  ASSERT_EQ(::symlink("file", "link"), 0);
  // Following this link would give ENOENT, so the ELOOP expected below shows that its target was
  // not looked up.
  ASSERT_EQ(::symlink("nowhere", "dangling"), 0);
  std::vector<uint8_t> bytes;
  for (const char* name : {"link", "dangling"}) {
    SCOPED_TRACE(name);
    errno = 0;
    EXPECT_EQ(openForReading(name, nullptr, LinkRule::kRefuse), -1);
    EXPECT_EQ(errno, ELOOP);
    EXPECT_FALSE(readWholeFile(name, bytes, LinkRule::kRefuse));
    EXPECT_EQ(errno, ELOOP);
  }
  EXPECT_TRUE(readWholeFile("file", bytes, LinkRule::kRefuse));
  EXPECT_EQ(bytes.size(), 5u);
  // With no rule given, the link refused above is followed.
  EXPECT_TRUE(readWholeFile("link", bytes));
}

}  // namespace
