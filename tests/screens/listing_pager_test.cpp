/*
 * Checks that the row counter hands out row 19 without waiting for a key, then prompts once,
 * clears the window and starts again at 1.
 */
#include "screens/listing_pager.h"

#include <gtest/gtest.h>

#include "console/screen.h"
#include "screens/windows.h"
#include "tests/support/fixtures.h"

namespace {

using PagerTest = ConsoleTest;

TEST_F(PagerTest, HandsOutRowsUntil19ThenPromptsAndStartsAgainAtRow1) {
  setTextWindow(kContentWindow);
  listingRow = 18;
  EXPECT_EQ(nextListingRow(), 19);
  EXPECT_EQ(console.keyWaits(), 0);
  setTextPosition(5, 5);
  printText("old text");
  console.addKeys({'k'});
  EXPECT_EQ(nextListingRow(), 1);
  ASSERT_EQ(console.screensAtWaits().size(), 1u);
  // Index 22 is screen row 23, since the stored screens count rows from 0.
  EXPECT_EQ(console.screensAtWaits()[0][22], "   press any key to continue...");
  EXPECT_EQ(row(7), "") << "the window was cleared";
  EXPECT_EQ(row(23), "");
  EXPECT_EQ(nextListingRow(), 2);
  EXPECT_EQ(listingRow, 2);
}

}  // namespace
