// A save streams the lists record by record: it never builds the file in
// memory. This test program replaces the global operator new to see the
// largest block asked for while a save runs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "store/lists.h"
#include "store/record_files.h"
#include "tests/support/fixtures.h"
#include "tests/support/records.h"

namespace {
bool watching = false;
std::size_t largestBlock = 0;
}  // namespace

void* operator new(std::size_t size) {
  if (watching && size > largestBlock) largestBlock = size;
  if (void* block = std::malloc(size ? size : 1)) return block;
  throw std::bad_alloc();
}

void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }

namespace {

using SaveMemoryTest = ConsoleTest;

TEST_F(SaveMemoryTest, ASaveOfThousandsOfRecordsAsksForNoLargeBlock) {
  constexpr int kEmployees = 5000;  // a file of 950,000 bytes
  for (int i = 0; i < kEmployees; ++i) appendEmployee(makeEmployee("Deli", "N"));
  for (int i = 0; i < kEmployees; ++i) appendDepartment(new DepartmentRecord());
  largestBlock = 0;
  watching = true;
  const bool saved = saveRecords();
  watching = false;
  ASSERT_TRUE(saved);
  EXPECT_EQ(readFileBytes(kEmployeeFile).size(), kEmployees * kEmployeeRecordSize);
  EXPECT_LT(largestBlock, 4096u) << "no block near the size of a file";
}

}  // namespace
