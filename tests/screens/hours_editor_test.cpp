// The hours editor: the pane, the four amounts, the split at 40 hours.
#include <csignal>
#include <string>
#include <vector>

#include "console/ending_signal.h"
#include "console/screen.h"
#include "screens/hours_editor.h"
#include "screens/windows.h"
#include "store/lists.h"
#include "store/text_field.h"
#include "tests/screens/screens_fixture.h"

namespace {

// Types amounts into editHours and checks how they are booked on the current employee. The editor
// asks for hours worked, sick, vacation and other hours in that order and adds each to the amount
// already in the record; regular hours above 40 then move to overtime. Nothing is written before
// the fourth amount is accepted, so an entry that is broken off leaves the record whole. Two tests
// watch this from the key waits, one with a callback and one with a queued signal.
class HoursEditorTest : public ScreensTest {};

// The amounts before the entry, the text typed for hours worked, and the amounts expected after
// it. 35 and 0 with 10 typed give 45, booked as 40 regular and 5 overtime.
struct SplitCase {
  float regular;
  float overtime;
  const char* hoursWorked;
  float expectedRegular;
  float expectedOvertime;
};

TEST_F(HoursEditorTest, HoursAboveFortyMoveToOvertime) {
  // The split looks at the new total, not at the entry: 45 and 1 with 0 typed still become 40 and
  // 6. A negative entry lowers regular hours only, so 40 and 5 with -3 give 37 and 5. The
  // fractions are exact in binary, which lets the results be compared with EXPECT_EQ.
  const SplitCase cases[] = {
      {35, 0, "10", 40, 5},    {32, 0, "8", 40, 0},           {40, 0, "8", 40, 8},
      {40, 5, "-3", 37, 5},    {45, 1, "0", 40, 6},           {10, 2, "7abc", 17, 2},
      {0, 0, "8.5h", 8.5f, 0}, {39.5f, 0, "0.75", 40, 0.25f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hoursWorked);
    resetRecordStore();
    EmployeeRecord* record = addRecord("MEAT", "Adams", "42", 10);
    record->regularHours = c.regular;
    record->overtimeHours = c.overtime;
    script.addText(std::string(c.hoursWorked) + "\r0\r0\r0\r");
    editHours();
    EXPECT_EQ(script.keysLeft(), 0u);
    EXPECT_EQ(record->regularHours, c.expectedRegular);
    EXPECT_EQ(record->overtimeHours, c.expectedOvertime);
    EXPECT_EQ(record->sickHours, 0);
  }
}

TEST_F(HoursEditorTest, SickVacationAndOtherAmountsAreAdded) {
  EmployeeRecord* record = addRecord("MEAT", "Adams", "42", 10);
  record->sickHours = 4;
  record->vacationHours = 8;
  record->otherHours = 1.5f;
  // Sick goes from 4 to 6.25, vacation from 8 to 5 through the negative entry, and a typed 0
  // leaves other hours at 1.5.
  script.addText("0\r2.25\r-3\r0\r");
  editHours();
  EXPECT_EQ(record->sickHours, 6.25f);
  EXPECT_EQ(record->vacationHours, 5);
  EXPECT_EQ(record->otherHours, 1.5f);
  EXPECT_EQ(record->regularHours, 0);
  EXPECT_EQ(currentEmployee, record);
}

TEST_F(HoursEditorTest, PaneShowsTheEmployeeCutToItsColumns) {
  EmployeeRecord* record = addRecord("ABCDEFGHIJKLMNOPQRS", "", "123456789");
  std::string name;
  for (int i = 0; i < 59; ++i) name += static_cast<char>('a' + i % 26);
  setField(record->name, name.c_str());
  script.addText("1\r2\r3\r4\r");
  editHours();
  // The cuts keep a long field out of the next label: 14 columns of department end at column 28,
  // before Employee at 31, and 20 columns of name end at 60, before Pay Roll at 64.
  EXPECT_EQ(screenAtWait(0, 16), screenLine({{3, "Department: "},
                                             {15, "ABCDEFGHIJKLMN"},
                                             {31, "Employee: "},
                                             {41, name.substr(0, 20)},
                                             {64, "Pay Roll #"},
                                             {74, "12345"}}));
  EXPECT_EQ(screenAtWait(0, 17), screenLine({{3, "Hours: "}}));
  EXPECT_EQ(screenAtWait(0, 18), screenLine({{3, "Sick: "}}));
  EXPECT_EQ(screenAtWait(0, 19), screenLine({{3, "Vac: "}}));
  EXPECT_EQ(screenAtWait(0, 20), screenLine({{3, "Other: "}}));
  // Each entry starts right after its label: the screen before each Enter.
  EXPECT_EQ(screenAtWait(1, 17), screenLine({{3, "Hours: "}, {10, "1"}}));
  EXPECT_EQ(screenAtWait(3, 18), screenLine({{3, "Sick: "}, {9, "2"}}));
  EXPECT_EQ(screenAtWait(5, 19), screenLine({{3, "Vac: "}, {8, "3"}}));
  EXPECT_EQ(screenAtWait(7, 20), screenLine({{3, "Other: "}, {10, "4"}}));
}

TEST_F(HoursEditorTest, RefusedAmountIsAskedAgainInPlace) {
  EmployeeRecord* record = addRecord("MEAT", "Adams", "42", 10);
  // Hours: abc, then 8 over it; sick: blanks, then empty, then 1.
  script.addText("abc\r8\r   \r\r1\r0\r0\r");
  editHours();
  EXPECT_EQ(script.keysLeft(), 0u);
  // Waiting for the Enter after the 8: the old text's rest is still there.
  EXPECT_EQ(screenAtWait(5, 17), screenLine({{3, "Hours: "}, {10, "8bc"}}));
  EXPECT_EQ(record->regularHours, 8);
  EXPECT_EQ(record->sickHours, 1);
}

TEST_F(HoursEditorTest, RecordChangesOnlyAfterTheFourthAmount) {
  EmployeeRecord* record = addRecord("MEAT", "Adams", "42", 10);
  record->regularHours = 38;
  // regular, overtime, sick, vacation, other at each key wait
  std::vector<std::vector<float>> seen;
  // Runs at each key wait, before the key is handed over, and so records what the record held
  // while the editor was still asking.
  script.onKeyWait = [&] {
    seen.push_back({record->regularHours, record->overtimeHours, record->sickHours,
                    record->vacationHours, record->otherHours});
  };
  script.addText("5\r1\r2\r3\r");
  editHours();
  // Four amounts of one digit and one Enter each make eight waits, and all eight must see the old
  // values.
  EXPECT_EQ(seen, std::vector<std::vector<float>>(8, {38, 0, 0, 0, 0}));
  const std::vector<float> booked = {record->regularHours, record->overtimeHours, record->sickHours,
                                     record->vacationHours, record->otherHours};
  // 38 + 5 is 43, booked as 40 regular and 3 overtime.
  EXPECT_EQ(booked, (std::vector<float>{40, 3, 1, 2, 3}));
}

// A hang-up ends the editor from its key wait: at any field after the
// first, with amounts already accepted, the record is as it was.
TEST_F(HoursEditorTest, AnEntryCutShortByAHangUpBooksNothing) {
  // The last case has the fourth amount typed but not entered. Booking any sooner would show: 36 +
  // 8 would turn into 40 regular and 4 overtime.
  for (const char* accepted : {"8\r", "8\r2\r", "8\r2\r5\r", "8\r2\r5\r1"}) {
    SCOPED_TRACE(accepted);
    // The signal of the previous pass must be cleared before arming again, or it could end this
    // pass too early.
    resetEndingSignals();
    armEndingSignals();
    resetRecordStore();
    EmployeeRecord* record = addRecord("MEAT", "Adams", "42", 10);
    record->regularHours = 36;
    record->sickHours = 1;
    script.addText(accepted);
    // Queued behind the text, so it arrives at the key wait after the last accepted character.
    script.addSignal(SIGHUP);
    EXPECT_THROW(editHours(), EndingSignal);
    EXPECT_EQ(script.keysLeft(), 0u);
    EXPECT_EQ(record->regularHours, 36);
    EXPECT_EQ(record->overtimeHours, 0);
    EXPECT_EQ(record->sickHours, 1);
    EXPECT_EQ(record->vacationHours, 0);
    EXPECT_EQ(record->otherHours, 0);
  }
  // Also reached when an expectation above fails, since EXPECT does not leave the test. Later
  // tests then start without a pending signal.
  resetEndingSignals();
}

TEST_F(HoursEditorTest, LeavesTheListWindowActiveAndThePaneClear) {
  addRecord("MEAT", "Adams", "42", 10);
  // Positions count within the active window. The list window starts at screen row 5, column 2,
  // which explains the leading blank in the row expected at the end.
  setTextPosition(1, 1);
  printText("list row one");
  script.addText("1\r0\r0\r0\r");
  editHours();
  EXPECT_FALSE(cursorVisible());
  EXPECT_EQ(activeWindow().top, kListWindow.top);
  EXPECT_EQ(activeWindow().bottom, kListWindow.bottom);
  for (int r = kEditorPane.top; r <= kEditorPane.bottom; ++r) EXPECT_EQ(row(r), "") << r;
  // The list above the pane is left alone.
  EXPECT_EQ(row(5), " list row one");
}

}  // namespace
