// The row layouts of the three lists: columns, formats and the cuts of long
// fields, including text fields read from a file without their zero.
#include <cstring>
#include <string>

#include "console/keys.h"
#include "console/screen.h"
#include "screens/browser.h"
#include "screens/windows.h"
#include "store/lists.h"
#include "tests/screens/screens_fixture.h"

namespace {

// Compares painted list rows with expected screen lines, column by column. Most tests open a
// browser and leave it at once with Esc, because the page stays on the screen after the browser
// returns; the last one calls the page painters directly. The painters read and move the globals
// currentEmployee and listRow, so these are set before each direct call.
class ListPagesTest : public ScreensTest {
 protected:
  // A record whose three text fields fill their whole size without a zero.
  static EmployeeRecord* fullFieldRecord() {
    auto* record = new EmployeeRecord;
    // memcpy with the exact field size writes no closing zero; strcpy would put one into the byte
    // behind the field. A row printed without a length limit would run on into the next field.
    std::memcpy(record->department, "ABCDEFGHIJKLMNOPQRST", 20);
    std::string name;
    for (int i = 0; i < 60; ++i) name += static_cast<char>('a' + i % 26);
    std::memcpy(record->name, name.data(), 60);
    std::memcpy(record->payrollNumber, "1234567890", 10);
    record->baseRate = 12.5f;
    record->regularHours = 1.25f;
    record->overtimeHours = 2.5f;
    record->sickHours = 3;
    record->vacationHours = 4;
    record->otherHours = 5.75f;
    record->employment = 'F';
    std::strcpy(record->lastChanged, "01/02/26");
    appendEmployee(record);
    return record;
  }
};

const std::string kDepartment20 = "ABCDEFGHIJKLMNOPQRST";
const std::string kName30 = "abcdefghijklmnopqrstuvwxyzabcd";
// Must stay below kName30: constants in one file are initialized in the order of their definition.
const std::string kName20 = kName30.substr(0, 20);

struct LayoutCase {
  const char* name;
  void (*browse)();
  std::string fullRow;   // the record with full fields, on list row 1
  std::string shortRow;  // department MEAT, name Adams, pay roll 42, nothing else set
};

TEST_F(ListPagesTest, RowsFollowEachListsColumnsAndCuts) {
  const std::string m = kMarkerByte;
  const LayoutCase cases[] = {
      {"statistics", browseStatistics,
       screenLine({{2, m}, {3, kDepartment20}, {25, kName30}, {57, "12.50"}, {69, "1234567890"}}),
       screenLine({{3, "MEAT"}, {25, "Adams"}, {57, "0.00"}, {69, "42"}})},
      {"hours", browseHours,
       screenLine({{2, m},
                   {3, kDepartment20.substr(0, 11)},
                   {16, kName20},
                   {37, "123456"},
                   {45, "1.25"},
                   {54, "2.50"},
                   {62, "3.00"},
                   {68, "4.00"},
                   {74, "5.75"}}),
       screenLine({{3, "MEAT"},
                   {16, "Adams"},
                   {37, "42"},
                   {45, "0.00"},
                   {54, "0.00"},
                   {62, "0.00"},
                   {68, "0.00"},
                   {74, "0.00"}})},
      {"schedules", browseSchedules,
       screenLine({{2, m}, {3, kDepartment20}, {26, kName30}, {58, "F"}, {70, "01/02/26"}}), ""},
  };
  // Each pass paints on a cleared screen with a fresh store, so the full record is on screen row 5
  // and the short one on row 6.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    resetRecordStore();
    resetScreen();
    setTextWindow(kListWindow);
    fullFieldRecord();
    addRecord("MEAT", "Adams", "42");
    script.addKeys({key::kEscape});
    c.browse();
    EXPECT_EQ(screenRowBytes(5), c.fullRow);
    // An empty shortRow skips this check. The schedule row of such a record has a test of its own
    // further down.
    if (!c.shortRow.empty()) {
      EXPECT_EQ(screenRowBytes(6), c.shortRow);
    }
  }
}

TEST_F(ListPagesTest, NegativeFiguresKeepTheirMinusButTheResidueOfASumPrintsAsZero) {
  setTextWindow(kListWindow);
  EmployeeRecord* record = addRecord("MEAT", "Adams", "42");
  // A tiny remainder like this rounds to zero at two decimals, and plain formatting would print it
  // as -0.00. The -0.5 beside it has to keep its sign.
  record->regularHours = -2.98e-8f;
  record->overtimeHours = -0.5f;
  record->baseRate = -1.5e-6f;
  script.addKeys({key::kEscape});
  browseHours();
  // Index 44 is column 45, where the regular hours start; overtime follows at column 54.
  EXPECT_EQ(screenRowBytes(5).substr(44, 16), "0.00     -0.50  ");
  resetScreen();
  setTextWindow(kListWindow);
  script.addKeys({key::kEscape});
  browseStatistics();
  EXPECT_EQ(screenRowBytes(5).substr(56, 5), "0.00 ");
}

TEST_F(ListPagesTest, ANewRecordShowsNoStatusAndNoDateInTheScheduleList) {
  addRecord("MEAT", "Adams", "42");
  script.addKeys({key::kEscape});
  browseSchedules();
  // The zero employment byte prints nothing visible.
  EXPECT_EQ(textAt(5, 26, 5), "Adams");
  // Adams ends at column 30, so these 50 columns are the whole rest of the row, status and date
  // included.
  EXPECT_EQ(textAt(5, 31, 50), std::string(50, ' '));
}

TEST_F(ListPagesTest, PainterStartsAtTheCursorAndLeavesItOnTheMarkedRow) {
  addNumberedRecords(14);
  // The painter takes the page's first record from currentEmployee, not from pageStart, which this
  // test leaves alone. It then moves currentEmployee to the marked row: index 10 and row 3 give
  // index 12.
  currentEmployee = recordAt(10);
  listRow = 3;
  EXPECT_EQ(paintHoursPage(), 3);
  EXPECT_EQ(currentEmployee, recordAt(12));
  EXPECT_NE(row(5).find("E11"), std::string::npos);
  EXPECT_NE(row(8).find("E14"), std::string::npos);
  EXPECT_EQ(row(9), "");
  // A row below the page's end leaves the cursor on its last record.
  currentEmployee = recordAt(10);
  // The page has only four records, E11 to E14. The painter still returns 7, but currentEmployee
  // stops at index 13 and does not run off the end of the list.
  listRow = 7;
  EXPECT_EQ(paintSchedulePage(), 7);
  EXPECT_EQ(currentEmployee, recordAt(13));
}

}  // namespace
