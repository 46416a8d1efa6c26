// The schedule editor: the pane, the question, the F/P step, the day marker,
// the eight-digit time entry and the department totals it keeps.
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "base/clock.h"
#include "console/keys.h"
#include "console/screen.h"
#include "screens/schedule_editor.h"
#include "screens/windows.h"
#include "store/lists.h"
#include "store/text_field.h"
#include "tests/screens/screens_fixture.h"
#include "tests/support/local_time.h"

namespace {

// First of the two codes an arrow or paging key sends; the scan code follows as a second one, so
// such a key takes two waits in the counts below.
constexpr int kExt = key::kExtended;
const std::string kBlankRow(kScreenColumns, ' ');
const std::string kWarning = "WARNING: Employee over 40 hours!";

// Screen rows of the pane's rows 1..8 and screen columns of the pane's
// columns: the pane starts at screen row 16, column 2.
constexpr int paneRow(int row) { return kEditorPane.top + row - 1; }
// Both helpers give 1-based screen positions: pane column 7 is screen column 8, and an index into
// a row string takes one more off.
constexpr int paneColumn(int column) { return kEditorPane.left + column - 1; }

ShiftTime shift(int startHour, int startMinute, int endHour, int endMinute) {
  return {static_cast<int16_t>(startHour), static_cast<int16_t>(startMinute),
          static_cast<int16_t>(endHour), static_cast<int16_t>(endMinute)};
}

// Compares the four clock values and not the length, so 09:00-10:00 and 10:00-11:00 count as
// different shifts.
bool sameShift(const ShiftTime& a, const ShiftTime& b) {
  return a.startHour == b.startHour && a.startMinute == b.startMinute && a.endHour == b.endHour &&
         a.endMinute == b.endMinute;
}

// Cursor state at one key wait. Entry n belongs to screen n only while the list and the stored
// screens are cleared together.
struct CursorAtWait {
  bool visible;
  int row;
  int column;
};

// Runs the editor against scripted keys on a fixed date, 3 February 1992, and notes the cursor at
// each wait. Tests find a moment by its wait number, counted from 0, with each key code taking one
// wait.
class ScheduleEditorTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    fixClockForTesting(localTime(1992, 2, 3, 12, 0, 0));
    script.onKeyWait = [this] {
      cursors.push_back({cursorVisible(), cursorRow(), cursorColumn()});
    };
  }
  void TearDown() override {
    // Without this the fixed date would carry over into later tests of the same program.
    useSystemClock();
    ScreensTest::TearDown();
  }

  // A department record appended to the list (the cursor ends on it, as
  // after loading).
  static DepartmentRecord* addDepartment(const char* name, float payroll = 0,
                                         std::vector<float> dayHours = {}) {
    DepartmentRecord* record = appendDepartmentRecord(name, payroll);
    // Days are numbered from 0 for Sunday; days missing from a short list keep the value the
    // append gave them, and entries past the seventh are dropped.
    for (std::size_t d = 0; d < dayHours.size() && d < 7; ++d) record->dayHours[d] = dayHours[d];
    return record;
  }
  // Counts the current record and those before it, then those after it, so the cursor need not
  // move: with three records and the cursor on the second, 2 + 1.
  static int departmentCount() {
    int count = 0;
    for (DepartmentRecord* d = currentDepartment; d; d = d->prev) ++count;
    for (DepartmentRecord* d = currentDepartment ? currentDepartment->next : nullptr; d;
         d = d->next)
      ++count;
    return count;
  }
  // Keys that answer y, take F and move the marker down to day (1..7).
  void openForChangeAt(int day) {
    // The marker opens on day 1, so day 3 needs two Downs; these keys fill waits 0 to 5.
    script.addText("yf");
    for (int d = 1; d < day; ++d) script.addKeys({kExt, key::kDown});
  }
  // Enter, then the eight digits of a shift.
  void enterShift(const std::string& digits) {
    // Takes nine waits, one for Enter and eight for the digits. Shifts are typed without
    // separators, so 13001700 means 13:00-17:00.
    script.addKeys({key::kEnter});
    script.addText(digits);
  }
  void expectPaneClosed() {
    EXPECT_FALSE(cursorVisible());
    EXPECT_EQ(activeWindow().top, kListWindow.top);
    EXPECT_EQ(activeWindow().bottom, kListWindow.bottom);
    for (int r = kEditorPane.top; r <= kEditorPane.bottom; ++r) EXPECT_EQ(row(r), "") << r;
  }
  // The pane row markers seen at a wait: pane rows (1..7) with 0xFB in the
  // marker column.
  std::vector<int> markedDaysAtWait(int wait) const {
    // Lists each marked row, so a marker left behind by a move shows up as a second entry. The
    // cast is needed where char is signed, since 0xFB would then read as a negative number.
    std::vector<int> days;
    for (int d = 1; d <= 7; ++d)
      if (static_cast<unsigned char>(screenAtWait(wait, paneRow(d))[paneColumn(49) - 1]) == 0xFB)
        days.push_back(d);
    return days;
  }

  std::vector<CursorAtWait> cursors;
};

// Covers refusal: the employee record must stay the same byte for byte, while a department record
// with zero totals is still made for Deli and becomes the current one.
TEST_F(ScheduleEditorTest, AnyAnswerButYChangesNothingButMakesTheDepartment) {
  const std::vector<std::vector<int>> answers = {{'n'},          {'N'}, {key::kEnter},
                                                 {key::kEscape}, {'f'}, {kExt, key::kDown}};
  // The arrow case stands last, so the code it leaves unread cannot reach another case.
  for (const auto& answer : answers) {
    SCOPED_TRACE(answer.back());
    resetRecordStore();
    resetScreen();
    setTextWindow(kListWindow);
    DepartmentRecord* meat = addDepartment("Meat", 50, {0, 5});
    EmployeeRecord* record = addRecord("Deli", "Ann", "7", 10);
    record->schedule[1] = shift(9, 0, 17, 30);
    // An older date than the fixed clock's, so that a stamp made on refusal would change the
    // record's bytes.
    setField(record->lastChanged, "01/01/92");
    unsigned char before[sizeof(EmployeeRecord)];
    std::memcpy(before, record, sizeof before);
    for (int code : answer) script.addKeys({code});
    editSchedule();
    // An arrow's scan code is not read here: it is the caller's next key.
    EXPECT_EQ(script.keysLeft(), answer.size() - 1);
    EXPECT_EQ(std::memcmp(before, record, sizeof before), 0);
    ASSERT_NE(currentDepartment, nullptr);
    EXPECT_NE(currentDepartment, meat);
    EXPECT_STREQ(currentDepartment->name, "Deli");
    EXPECT_EQ(currentDepartment->prev, meat);
    EXPECT_EQ(currentDepartment->payroll, 0);
    for (float hours : currentDepartment->dayHours) EXPECT_EQ(hours, 0);
    EXPECT_EQ(meat->payroll, 50);
    EXPECT_EQ(meat->dayHours[1], 5);
    EXPECT_EQ(departmentCount(), 2);
    expectPaneClosed();
  }
}

TEST_F(ScheduleEditorTest, PaneShowsTheRecordAndItsDepartment) {
  EmployeeRecord* record = addRecord("Deli", "Ann", "7", 10);
  record->employment = 'F';
  record->schedule[1] = shift(9, 0, 17, 30);
  // The 8.5 hours match Monday's stored shift of 09:00-17:30, and with Saturday's 4 they make the
  // week's 12.5 in row 8.
  addDepartment("Deli", 127.5f, {0, 8.5f, 0, 0, 0, 0, 4});
  openForChangeAt(2);
  enterShift("13001700");
  script.addKeys({key::kEscape});
  editSchedule();
  EXPECT_EQ(script.keysLeft(), 0u);

  // Wait 0: the question.
  const std::vector<std::string> question = {
      screenLine(
          {{3, "Department: "}, {15, "Deli"}, {51, "Sun "}, {55, "00:00-00:00"}, {69, "000.0"}}),
      screenLine(
          {{3, "Employee: "}, {13, "Ann"}, {51, "Mon "}, {55, "09:00-17:30"}, {69, "008.5"}}),
      screenLine({{3, "F/P: "}, {8, "F"}, {51, "Tue "}, {55, "00:00-00:00"}, {69, "000.0"}}),
      screenLine({{3, "Department Payroll: $"},
                  {24, "127.50"},
                  {51, "Wed "},
                  {55, "00:00-00:00"},
                  {69, "000.0"}}),
      screenLine({{51, "Thu "}, {55, "00:00-00:00"}, {69, "000.0"}}),
      screenLine({{51, "Fri "}, {55, "00:00-00:00"}, {69, "000.0"}}),
      screenLine({{51, "Sat "}, {55, "00:00-00:00"}, {69, "004.0"}}),
      screenLine({{3, "change? (y/n)"}, {68, "0012.5"}}),
  };
  for (int r = 1; r <= 8; ++r) EXPECT_EQ(screenAtWait(0, paneRow(r)), question[r - 1]) << r;

  // Wait 13: the Esc, after Monday's new shift: 8.5 hours out, 4 in. The
  // shorter payroll leaves no digit of the longer one behind.
  std::vector<std::string> after = question;
  // At rate 10 the payroll goes 127.50 - 85 + 40 = 82.50, and the week 12.5 - 8.5 + 4 = 8.0. The
  // marker now stands at column 50.
  after[1] = screenLine({{3, "Employee: "},
                         {13, "Ann"},
                         {50, kMarkerByte},
                         {51, "Mon "},
                         {55, "13:00-17:00"},
                         {69, "004.0"}});
  after[3] = screenLine({{3, "Department Payroll: $"},
                         {24, "82.50"},
                         {51, "Wed "},
                         {55, "00:00-00:00"},
                         {69, "000.0"}});
  after[7] = screenLine({{68, "0008.0"}});
  for (int r = 1; r <= 8; ++r) EXPECT_EQ(screenAtWait(13, paneRow(r)), after[r - 1]) << r;
  expectPaneClosed();
}

// Fills both text fields to their last byte, so a copy or print that looked for a terminator would
// run on into the next field.
TEST_F(ScheduleEditorTest, FieldsAreShownBoundedByTheirSize) {
  EmployeeRecord* record = addRecord("", "");
  std::memset(record->department, 'D', sizeof record->department);  // no terminator
  std::string name;
  for (std::size_t i = 0; i < sizeof record->name; ++i) name += static_cast<char>('a' + i % 26);
  std::memcpy(record->name, name.data(), sizeof record->name);  // no terminator
  record->employment = 0;
  script.addKeys({'n'});
  editSchedule();
  EXPECT_EQ(screenAtWait(0, paneRow(1)).substr(0, 50),
            screenLine({{3, "Department: "}, {15, std::string(20, 'D')}}).substr(0, 50));
  // Forty characters of the name, over the start of the "Mon " label; the
  // label's n stays in place of a 41st character.
  EXPECT_EQ(screenAtWait(0, paneRow(2)).substr(0, 54),
            screenLine({{3, "Employee: "}, {13, name.substr(0, 40)}, {53, "n "}}).substr(0, 54));
  // The zero byte of a record never scheduled is printed as it is and
  // shows as a blank.
  EXPECT_EQ(screenAtWait(0, paneRow(3))[paneColumn(7) - 1], '\0');
  EXPECT_EQ(script.screensAtWaits()[0][paneRow(3) - 1].substr(0, 48),
            screenLine({{3, "F/P: "}}).substr(0, 48));
  // The department record takes all 20 bytes as its name.
  ASSERT_NE(currentDepartment, nullptr);
  // memcmp with the fixed size, because there is no terminator within the 20 bytes for a string
  // comparison to stop at.
  EXPECT_EQ(std::memcmp(currentDepartment->name, record->department, 20), 0);
}

// One answer to the F/P step: the keys sent after the y, of which the last is the one that settles
// the letter.
struct EmploymentCase {
  const char* name;
  std::vector<int> keys;  // after the y
  char expected;
};

TEST_F(ScheduleEditorTest, YesStampsTheDateAndTakesOnlyFOrP) {
  const EmploymentCase cases[] = {
      {"f", {'f'}, 'F'},
      {"F", {'F'}, 'F'},
      {"p", {'p'}, 'P'},
      {"P", {'P'}, 'P'},
      {"others ignored", {'x', 'y', '1', key::kEnter, key::kEscape, ' ', 'g', 'o', 'F'}, 'F'},
      // The Down arrow's 0 is ignored and its scan code 80 is the letter P.
      {"Down arrow", {kExt, key::kDown}, 'P'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    resetRecordStore();
    resetScreen();
    setTextWindow(kListWindow);
    // Wait numbers below count from 0 in each case, so the screens of the case before must go.
    script.clearScreens();
    cursors.clear();
    EmployeeRecord* record = addRecord("Deli", "Ann", "7", 10);
    record->schedule[3] = shift(8, 0, 12, 0);
    DepartmentRecord* deli = addDepartment("Deli", 40, {0, 0, 0, 4});
    bool stampedAtFirstFpWait = false;
    // Replaces the fixture's callback and is set anew in each pass, because it refers to that
    // pass's record and flag. It looks at the date when two screens are stored, the question's and
    // the first F/P wait's.
    script.onKeyWait = [&] {
      if (script.screenBytesAtWaits().size() == 2)
        stampedAtFirstFpWait = std::strcmp(record->lastChanged, "02/03/92") == 0;
    };
    script.addKeys({'y'});
    for (int code : c.keys) script.addKeys({code});
    script.addKeys({key::kEscape});
    editSchedule();
    EXPECT_EQ(script.keysLeft(), 0u);
    EXPECT_TRUE(stampedAtFirstFpWait) << "the date is set before F or P is asked";
    EXPECT_STREQ(record->lastChanged, "02/03/92");
    // The stamp takes eight characters; the three bytes after them must be zero as well.
    EXPECT_EQ(std::memcmp(record->lastChanged + 8, "\0\0\0", 3), 0);
    EXPECT_EQ(record->employment, c.expected);
    EXPECT_TRUE(sameShift(record->schedule[3], shift(8, 0, 12, 0)));
    EXPECT_EQ(deli->payroll, 40);
    EXPECT_EQ(deli->dayHours[3], 4);
    EXPECT_EQ(currentDepartment, deli);
    // At the first day-selection wait the letter stands at (3, 7) and the
    // question is gone.
    const int firstDayWait = static_cast<int>(c.keys.size()) + 1;
    // Wait 0 takes the y and one wait goes to each case key: one key gives wait 2, the nine of the
    // ignored case give wait 10.
    EXPECT_EQ(static_cast<char>(screenAtWait(firstDayWait, paneRow(3))[paneColumn(7) - 1]),
              c.expected);
    EXPECT_EQ(screenAtWait(firstDayWait, paneRow(8)).substr(0, 20), kBlankRow.substr(0, 20));
    expectPaneClosed();
  }
}

// Pins the cursor at all 14 waits of one edit: shown at the question, at F/P and for the eight
// digits, hidden during day selection, where Enter counts as well.
TEST_F(ScheduleEditorTest, CursorIsShownOnlyWhileTheUserTypes) {
  addRecord("Deli", "Ann", "7", 10);
  script.addText("y");                 // wait 0: the question
  script.addText("f");                 // wait 1: F/P
  script.addKeys({kExt, key::kDown});  // waits 2, 3: day selection
  enterShift("09001730");              // wait 4: Enter; waits 5..12: the digits
  script.addKeys({key::kEscape});      // wait 13: day selection again
  editSchedule();
  ASSERT_EQ(cursors.size(), 14u);
  EXPECT_TRUE(cursors[0].visible);
  EXPECT_TRUE(cursors[1].visible);
  EXPECT_EQ(cursors[1].row, paneRow(3));
  EXPECT_EQ(cursors[1].column, paneColumn(7));
  for (int wait : {2, 3, 4, 13}) EXPECT_FALSE(cursors[wait].visible) << wait;
  // The entry starts on the day's shift and each digit moves on, the
  // separators skipped over.
  const int columns[] = {54, 55, 57, 58, 60, 61, 63, 64};
  // Pane columns 56, 59 and 62 hold the separators, so the positions jump from 55 to 57, from 58
  // to 60 and from 61 to 63.
  for (int i = 0; i < 8; ++i) {
    EXPECT_TRUE(cursors[5 + i].visible) << i;
    EXPECT_EQ(cursors[5 + i].row, paneRow(2)) << i;
    EXPECT_EQ(cursors[5 + i].column, paneColumn(columns[i])) << i;
  }
  EXPECT_FALSE(cursorVisible());
}

TEST_F(ScheduleEditorTest, MarkerMovesWithinTheWeekOnly) {
  EmployeeRecord* record = addRecord("Deli", "Ann", "7", 10);
  script.addText("yf");
  script.addKeys({kExt, key::kUp});  // waits 2, 3: Up on Sunday
  // Other keys do nothing: letters, digits, Left, Page Down.
  script.addKeys({'x', '5', kExt, key::kLeft, kExt, key::kPageDown});  // waits 4..9
  // Six Downs bring the marker from day 1 to day 7; the seventh, sent on its own, must leave it
  // there.
  for (int i = 0; i < 6; ++i) script.addKeys({kExt, key::kDown});      // waits 10..21
  script.addKeys({kExt, key::kDown});                                  // waits 22, 23
  enterShift("10001200");                                              // waits 24..32
  script.addKeys({kExt, key::kUp, key::kEscape});                      // waits 33..35
  editSchedule();
  EXPECT_EQ(script.keysLeft(), 0u);
  // The effect of a key shows at the wait after it: the Down sent at waits 10 and 11 is seen at
  // wait 12.
  EXPECT_EQ(markedDaysAtWait(2), std::vector<int>{1});
  EXPECT_EQ(markedDaysAtWait(4), std::vector<int>{1});
  EXPECT_EQ(markedDaysAtWait(10), std::vector<int>{1});
  EXPECT_EQ(markedDaysAtWait(12), std::vector<int>{2});
  EXPECT_EQ(markedDaysAtWait(22), std::vector<int>{7});
  EXPECT_EQ(markedDaysAtWait(24), std::vector<int>{7});
  EXPECT_EQ(markedDaysAtWait(33), std::vector<int>{7}) << "the marker stays after an entry";
  EXPECT_EQ(markedDaysAtWait(35), std::vector<int>{6});
  EXPECT_TRUE(sameShift(record->schedule[6], shift(10, 0, 12, 0)));
  for (int d = 0; d < 6; ++d) EXPECT_TRUE(sameShift(record->schedule[d], shift(0, 0, 0, 0))) << d;
  EXPECT_EQ(currentDepartment->dayHours[6], 2);
}

// The first opening ends with the marker on day 5; a position kept from it would show at wait 2 of
// the second.
TEST_F(ScheduleEditorTest, MarkerStartsOnSundayAtEveryOpening) {
  addRecord("Deli", "Ann", "7", 10);
  openForChangeAt(5);
  script.addKeys({key::kEscape});
  editSchedule();
  script.clearScreens();
  script.addText("yp");
  script.addKeys({key::kEscape});
  editSchedule();
  EXPECT_EQ(markedDaysAtWait(2), std::vector<int>{1});
}

// One replacement of a shift. The expected hours are the earlier hours less the old length plus
// the new one, and the payroll moves by the same lengths times the base rate.
struct ShiftCase {
  const char* name;
  ShiftTime old;
  const char* digits;
  float baseRate;
  float dayHoursBefore;
  float payrollBefore;
  ShiftTime expectedShift;
  float expectedDayHours;
  float expectedPayroll;
};

TEST_F(ScheduleEditorTest, NewShiftTakesTheOldOutOfTheTotalsAndPutsItselfIn) {
  // In the third case 20 - 8.5 + 8 gives 19.5 hours and 300 - 102 + 96 gives 294. A shift past
  // midnight is not wrapped: 22:00-06:00 counts as 6 - 22 = -16 hours, while 22:00-26:00 counts as
  // 4.
  const ShiftCase cases[] = {
      {"new day shift", shift(0, 0, 0, 0), "09001730", 10, 0, 0, shift(9, 0, 17, 30), 8.5f, 85},
      {"taken out", shift(9, 0, 17, 30), "00000000", 10, 8.5f, 85, shift(0, 0, 0, 0), 0, 0},
      {"beside others", shift(9, 0, 17, 30), "07001500", 12, 20, 300, shift(7, 0, 15, 0), 19.5f,
       294},
      {"same again", shift(9, 0, 17, 30), "09001730", 10, 8.5f, 85, shift(9, 0, 17, 30), 8.5f, 85},
      {"past midnight", shift(0, 0, 0, 0), "22000600", 10, 0, 0, shift(22, 0, 6, 0), -16, -160},
      {"hours above 23", shift(0, 0, 0, 0), "22002600", 10, 0, 0, shift(22, 0, 26, 0), 4, 40},
      {"largest values", shift(0, 0, 0, 0), "00002959", 1, 0, 0, shift(0, 0, 29, 59),
       static_cast<float>(29 + 59 / 60.0), static_cast<float>(29 + 59 / 60.0)},
      {"base rate 0", shift(0, 0, 0, 0), "09001730", 0, 3, 12.5f, shift(9, 0, 17, 30), 11.5f,
       12.5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    resetRecordStore();
    resetScreen();
    setTextWindow(kListWindow);
    EmployeeRecord* record = addRecord("Deli", "Ann", "7", c.baseRate);
    record->schedule[2] = c.old;
    // Sunday gets a shift of its own and the days beside Tuesday get totals, so a change written
    // to the wrong day shows.
    record->schedule[0] = shift(8, 0, 9, 0);
    DepartmentRecord* deli = addDepartment("Deli", c.payrollBefore, {1, 2, c.dayHoursBefore, 4});
    openForChangeAt(3);
    enterShift(c.digits);
    script.addKeys({key::kEscape});
    editSchedule();
    EXPECT_EQ(script.keysLeft(), 0u);
    EXPECT_TRUE(sameShift(record->schedule[2], c.expectedShift));
    EXPECT_TRUE(sameShift(record->schedule[0], shift(8, 0, 9, 0)));
    EXPECT_FLOAT_EQ(deli->dayHours[2], c.expectedDayHours);
    EXPECT_FLOAT_EQ(deli->payroll, c.expectedPayroll);
    EXPECT_EQ(deli->dayHours[0], 1);
    EXPECT_EQ(deli->dayHours[1], 2);
    EXPECT_EQ(deli->dayHours[3], 4);
  }
}

TEST_F(ScheduleEditorTest, LengthIsStoredAsFloatBeforeItIsPriced) {
  // 08:20-16:40 lasts 25/3 hours; the payroll is priced with that length
  // rounded to 32 bits (8.33333302), so it is 83.3333282, not 83.3333359.
  EmployeeRecord* record = addRecord("Deli", "Ann", "7", 10);
  openForChangeAt(1);
  enterShift("08201640");
  script.addKeys({key::kEscape});
  editSchedule();
  const float length = static_cast<float>(25.0 / 3);
  EXPECT_EQ(currentDepartment->dayHours[0], length);
  // Built in the same steps as the stored figure: the length goes to float first, is widened for
  // the product and rounded once more.
  EXPECT_EQ(currentDepartment->payroll, static_cast<float>(static_cast<double>(length) * 10));
  EXPECT_NE(currentDepartment->payroll, static_cast<float>(25.0 / 3 * 10));
  // Taking the shift out again prices it with the unrounded product: the
  // hours go back to zero, the payroll to a residue that shows as 0.00.
  script.addText("yf");
  enterShift("00000000");
  script.addKeys({key::kEscape});
  editSchedule();
  EXPECT_EQ(currentDepartment->dayHours[0], 0);
  EXPECT_NE(currentDepartment->payroll, 0);
  EXPECT_NEAR(currentDepartment->payroll, 0, 1e-5);
  // The blank after 0.00 shows that the longer 83.33 has been wiped.
  EXPECT_EQ(script.screenBytesAtWaits().back()[paneRow(4) - 1].substr(paneColumn(23) - 1, 5),
            "0.00 ");
  EXPECT_TRUE(sameShift(record->schedule[0], shift(0, 0, 0, 0)));
}

// The minus belongs to a shift that really ends before it starts: 09:01-09:00 is -1/60 hour, shown
// as -00.0, and at rate 10 it costs -0.17. A rounding residue is shown without one.
TEST_F(ScheduleEditorTest, AResidueShowsAsZeroAndANegativeShiftKeepsItsMinus) {
  struct Case {
    const char* digits;
    std::string day;   // the shift and its day's hours
    std::string week;  // the department's week
    std::string payroll;
  } cases[] = {
      {"07050705", "07:05-07:05   000.0 ", "0000.0", "0.00 "},  // equal minutes leave a residue
      {"09010900", "09:01-09:00   -00.0 ", "-000.0", "-0.17 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.digits);
    resetRecordStore();
    resetScreen();
    setTextWindow(kListWindow);
    script.clearScreens();
    addRecord("Deli", "Ann", "7", 10);
    openForChangeAt(1);
    enterShift(c.digits);
    script.addKeys({key::kEscape});
    editSchedule();
    const int wait = 2 + 9;  // the Esc, after the repaint
    EXPECT_EQ(screenAtWait(wait, paneRow(1)).substr(paneColumn(54) - 1, 20), c.day);
    EXPECT_EQ(screenAtWait(wait, paneRow(8)).substr(paneColumn(67) - 1, 6), c.week);
    EXPECT_EQ(screenAtWait(wait, paneRow(4)).substr(paneColumn(23) - 1, c.payroll.size()),
              c.payroll);
  }
}

struct IgnoredKeysCase {
  const char* position;
  std::string ignored;
};

TEST_F(ScheduleEditorTest, TimeEntryTakesOnlyDigitsInRangeAtEachPosition) {
  // Each position gets its out-of-range digits, the neighbours of '0' and
  // '9' in the code table, letters, Esc, Enter, Backspace and an arrow's 0.
  const std::string always = std::string("/:aZ ") + char(key::kEscape) + char(key::kEnter) +
                             char(key::kBackspace) + char(0) + char(0xFB);
  const IgnoredKeysCase positions[] = {
      {"start hour tens", "3456789"}, {"start hour units", ""},  {"start minute tens", "6789"},
      {"start minute units", ""},     {"end hour tens", "3459"}, {"end hour units", ""},
      {"end minute tens", "69"},      {"end minute units", ""},
  };
  const std::string accepted = "19592905";
  EmployeeRecord* record = addRecord("Deli", "Ann", "7", 10);
  openForChangeAt(1);
  script.addKeys({key::kEnter});
  for (int i = 0; i < 8; ++i) {
    // Refused keys come before the good digit, so a single one taken by mistake would push the
    // later digits out of place and fail the shift check.
    script.addText(positions[i].ignored + always);
    script.addText(accepted.substr(static_cast<std::size_t>(i), 1));
  }
  script.addKeys({key::kEscape});
  editSchedule();
  EXPECT_EQ(script.keysLeft(), 0u);
  EXPECT_TRUE(sameShift(record->schedule[0], shift(19, 59, 29, 5)));
  // Nothing ignored was echoed: before the last digit the row shows the
  // entry so far over the old shift.
  const int lastDigitWait = static_cast<int>(script.screenBytesAtWaits().size()) - 2;
  // The last wait is the Esc and the one before it belongs to the last digit; the final 0 seen
  // here is still that of the old 00:00.
  EXPECT_EQ(screenAtWait(lastDigitWait, paneRow(1)).substr(paneColumn(54) - 1, 11), "19:59-29:00");
  EXPECT_EQ(screenAtWait(lastDigitWait + 1, paneRow(1)).substr(paneColumn(54) - 1, 11),
            "19:59-29:05");
}

// The limit is strict: exactly 40 hours gives no warning, 40 hours and a minute does. Negative
// shifts are summed with their sign, so 48 - 2 = 46 still warns and 48 - 8 = 40 does not.
TEST_F(ScheduleEditorTest, WarningWhenThePlannedWeekIsOverFortyHours) {
  struct WarningCase {
    const char* name;
    std::vector<ShiftTime> week;
    bool warned;
  };
  const WarningCase cases[] = {
      {"five 8-hour days",
       {shift(0, 0, 0, 0), shift(9, 0, 17, 0), shift(9, 0, 17, 0), shift(9, 0, 17, 0),
        shift(9, 0, 17, 0), shift(9, 0, 17, 0)},
       false},
      {"one minute more",
       {shift(0, 0, 0, 0), shift(9, 0, 17, 0), shift(9, 0, 17, 0), shift(9, 0, 17, 0),
        shift(9, 0, 17, 1), shift(9, 0, 17, 0)},
       true},
      {"a negative shift counts against",
       {shift(9, 0, 17, 0), shift(9, 0, 17, 0), shift(9, 0, 17, 0), shift(9, 0, 17, 0),
        shift(9, 0, 17, 0), shift(9, 0, 17, 0), shift(22, 0, 20, 0)},
       true},
      {"a negative shift pulls it under",
       {shift(9, 0, 17, 0), shift(9, 0, 17, 0), shift(9, 0, 17, 0), shift(9, 0, 17, 0),
        shift(9, 0, 17, 0), shift(9, 0, 17, 0), shift(22, 0, 14, 0)},
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    resetRecordStore();
    resetScreen();
    setTextWindow(kListWindow);
    script.clearScreens();
    EmployeeRecord* record = addRecord("Deli", "Ann", "7", 10);
    for (std::size_t d = 0; d < c.week.size(); ++d) record->schedule[d] = c.week[d];
    // Answering n is enough, because the warning is already on the pane when the question is
    // asked.
    script.addKeys({'n'});
    editSchedule();
    EXPECT_EQ(screenAtWait(0, paneRow(5)).substr(0, 48),
              screenLine({{3, c.warned ? kWarning : ""}}).substr(0, 48));
  }
}

TEST_F(ScheduleEditorTest, WarningComesAndGoesWithTheEntries) {
  EmployeeRecord* record = addRecord("Deli", "Ann", "7", 10);
  for (int d = 1; d <= 5; ++d) record->schedule[d] = shift(9, 0, 17, 0);
  openForChangeAt(7);
  enterShift("09000901");  // one minute on Saturday
  enterShift("00000000");  // and off again
  script.addKeys({key::kEscape});
  editSchedule();
  // Two waits for yf, twelve for six Downs and nine for the entry put the repainted pane at wait
  // 23; the second entry adds nine more.
  const int afterFirst = 2 + 12 + 9;
  EXPECT_EQ(screenAtWait(afterFirst, paneRow(5)).substr(2, 32), kWarning);
  EXPECT_EQ(screenAtWait(afterFirst + 9, paneRow(5)).substr(0, 48), kBlankRow.substr(0, 48));
}

TEST_F(ScheduleEditorTest, DepartmentWrittenInOtherCaseJoinsItsRecord) {
  DepartmentRecord* bakery = addDepartment("Bakery", 10, {1});
  DepartmentRecord* deli = addDepartment("Deli", 20, {0, 2});
  DepartmentRecord* meat = addDepartment("Meat", 30, {0, 0, 3});
  addRecord("DELI", "Ann", "7", 10);
  // The cursor starts on Meat, so ending on Deli shows that the search also finds a record before
  // the cursor.
  ASSERT_EQ(currentDepartment, meat);
  openForChangeAt(2);
  // One hour at rate 10 raises Deli from 2 to 3 hours on Monday and from 20 to 30 in payroll.
  enterShift("09001000");
  script.addKeys({key::kEscape});
  editSchedule();
  EXPECT_EQ(currentDepartment, deli);
  EXPECT_EQ(departmentCount(), 3);
  EXPECT_STREQ(deli->name, "Deli");
  EXPECT_EQ(deli->dayHours[1], 3);
  EXPECT_EQ(deli->payroll, 30);
  EXPECT_EQ(bakery->payroll, 10);
  EXPECT_EQ(meat->payroll, 30);
  EXPECT_EQ(meat->dayHours[2], 3);
  // The pane shows the employee's own spelling and the record's totals.
  EXPECT_EQ(screenAtWait(0, paneRow(1)).substr(2, 16), "Department: DELI");
  EXPECT_EQ(screenAtWait(0, paneRow(2)).substr(paneColumn(68) - 1, 5), "002.0");
}

}  // namespace
