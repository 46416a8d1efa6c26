// The editors when no memory can be had for a new record.
// This test program replaces the nothrow operator new so that one
// allocation can be made to fail.
#include <new>
#include <string>

#include "console/keys.h"
#include "console/screen.h"
#include "screens/browser.h"
#include "screens/windows.h"
#include "store/lists.h"
#include "tests/screens/screens_fixture.h"

namespace {
bool failNextNothrowNew = false;
}  // namespace

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (failNextNothrowNew) {
    failNextNothrowNew = false;
    return nullptr;
  }
  try {
    return ::operator new(size);
  } catch (...) {
    return nullptr;
  }
}

namespace {

class AllocationFailureTest : public ScreensTest {};

TEST_F(AllocationFailureTest, AddReportsTheFailureWaitsAndAddsNothing) {
  addRecord("MEAT", "Adams", "42", 10);
  EmployeeRecord* only = currentEmployee;
  script.addKeys({0, key::kInsert});
  script.addText("MEAT\rBrown\r9\r77\r");
  const int messageWait = 2 + 16;
  script.addKeys({'x', key::kEscape});
  failNextNothrowNew = true;
  browseStatistics();
  EXPECT_FALSE(failNextNothrowNew);
  EXPECT_EQ(script.keysLeft(), 0u);
  // Right after the pay roll number, with the cursor hidden again.
  EXPECT_EQ(screenAtWait(messageWait, 19),
            screenLine({{3, "Pay Roll Number: "}, {20, "77memory allocation; error."}}));
  EXPECT_EQ(employeeCount, 1);
  EXPECT_EQ(recordAt(0), only);
  EXPECT_EQ(recordAt(1), nullptr);
  EXPECT_EQ(markedRow(), 1);
  EXPECT_EQ(row(19), "");
  EXPECT_FALSE(cursorVisible());
  EXPECT_EQ(activeWindow().top, kListWindow.top);
}

TEST_F(AllocationFailureTest, ScheduleEditorWithoutADepartmentRecordChangesNothing) {
  addRecord("Deli", "Ann", "7", 10);
  script.addKeys({key::kEnter, 'x', 'y', 'f', key::kEscape});
  failNextNothrowNew = true;
  browseSchedules();
  EXPECT_FALSE(failNextNothrowNew);
  // The message stood on the pane's last row while its key was awaited; the
  // keys after it went back to the list, where only the Esc acted.
  EXPECT_EQ(screenAtWait(1, 23), screenLine({{3, "memory allocation; error."}}));
  EXPECT_EQ(script.keysLeft(), 0u);
  EXPECT_EQ(currentDepartment, nullptr);
  EXPECT_EQ(currentEmployee->employment, 0);
  EXPECT_EQ(currentEmployee->lastChanged[0], 0);
  EXPECT_EQ(markedRow(), 1);
  EXPECT_EQ(row(16), "");
  EXPECT_EQ(row(23), "");
  EXPECT_FALSE(cursorVisible());
  EXPECT_EQ(activeWindow().top, kListWindow.top);
}

}  // namespace
