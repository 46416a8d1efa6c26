#include "tool/store_name.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "tests/support/scratch_directory.h"

TEST(StoreNameTest, AGivenNameWinsOverTheDirectorysOwn) {
  EXPECT_EQ(storeNameOf("/usr/share", "Main Street"), "Main Street");
}

TEST(StoreNameTest, WithoutANameTheDirectoryNamesTheStore) {
  ScratchDirectory scratch;
  const std::string store = scratch.file("Harbour Road");
  ASSERT_EQ(::mkdir(store.c_str(), 0700), 0);
  ASSERT_EQ(::symlink(store.c_str(), scratch.file("link").c_str()), 0);
  EXPECT_EQ(storeNameOf(store, ""), "Harbour Road");
  EXPECT_EQ(storeNameOf(store + "//", ""), "Harbour Road");
  // A link is named by the directory it leads to, "." by the one it is.
  EXPECT_EQ(storeNameOf(scratch.file("link"), ""), "Harbour Road");
  ScratchDirectory inside(ScratchDirectory::kMakeCurrent, "Quay");
  EXPECT_EQ(storeNameOf(".", ""), inside.path().substr(inside.path().rfind('/') + 1));
  EXPECT_EQ(storeNameOf("/", ""), "/");
  // A directory that is not there keeps the name it was given by.
  EXPECT_EQ(storeNameOf(scratch.file("gone/Pier/"), ""), "Pier");
}
