// The base-rate editor and the add-employee editor: the form, the entries,
// the new record and its place in the list.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "console/screen.h"
#include "screens/employee_editors.h"
#include "screens/windows.h"
#include "store/lists.h"
#include "tests/screens/screens_fixture.h"

namespace {

using Order = std::vector<std::string>;

// Feeds typed text to addEmployee and editBaseRate and checks the pane, the record and the list
// afterwards. addEmployee asks for department, name, base rate and pay roll number, links a new
// record at its sorted place and makes it currentEmployee; editBaseRate asks for one number and
// changes the rate of the current record. Both ask again for a rate that does not convert. The
// record store and the script keep their state between calls, so tests that loop over cases reset
// the store before each one.
class EmployeeEditorsTest : public ScreensTest {
 protected:
  // An editor has to hand back three things: blank pane rows, the list window as the active
  // window, and a hidden cursor.
  static void expectPaneClosed() {
    for (int r = kEditorPane.top; r <= kEditorPane.bottom; ++r) EXPECT_EQ(row(r), "") << r;
    EXPECT_EQ(activeWindow().top, kListWindow.top);
    EXPECT_EQ(activeWindow().bottom, kListWindow.bottom);
    EXPECT_FALSE(cursorVisible());
  }
};

struct InsertCase {
  Order existing;  // "department/name"
  std::string department;
  std::string name;
  Order expected;
};

TEST_F(EmployeeEditorsTest, AddedRecordsGoToTheirPlaceByDepartmentThenName) {
  const Order shops = {"BAKERY/Lee", "MEAT/Kim"};
  const Order meat = {"MEAT/ADAMS", "MEAT/JONES", "PRODUCE/KIM"};
  // Letter case is ignored in both parts of the key: in plain byte order adams would follow JONES,
  // and meat/CARL would follow PRODUCE/KIM. A name equal but for case goes behind the one already
  // there, and an empty department sorts first.
  const InsertCase cases[] = {
      {{}, "MEAT", "Adams", {"MEAT/Adams"}},
      {shops, "Deli", "Roe", {"BAKERY/Lee", "Deli/Roe", "MEAT/Kim"}},
      {shops, "ZOO", "Roe", {"BAKERY/Lee", "MEAT/Kim", "ZOO/Roe"}},
      {shops, "ACCOUNTS", "Roe", {"ACCOUNTS/Roe", "BAKERY/Lee", "MEAT/Kim"}},
      {shops, "", "Roe", {"/Roe", "BAKERY/Lee", "MEAT/Kim"}},
      {meat, "MEAT", "BROWN", {"MEAT/ADAMS", "MEAT/BROWN", "MEAT/JONES", "PRODUCE/KIM"}},
      {meat, "MEAT", "adams", {"MEAT/ADAMS", "MEAT/adams", "MEAT/JONES", "PRODUCE/KIM"}},
      {meat, "MEAT", "ZORN", {"MEAT/ADAMS", "MEAT/JONES", "MEAT/ZORN", "PRODUCE/KIM"}},
      {meat, "meat", "CARL", {"MEAT/ADAMS", "meat/CARL", "MEAT/JONES", "PRODUCE/KIM"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.department + "/" + c.name);
    resetRecordStore();
    for (const auto& entry : c.existing) {
      // Splits at the first slash, so an entry needs one and its department may not contain
      // another.
      const auto slash = entry.find('/');
      addRecord(entry.substr(0, slash), entry.substr(slash + 1));
    }
    const int countBefore = employeeCount;
    script.addText(c.department + "\r" + c.name + "\r1\r7\r");
    EXPECT_TRUE(addEmployee());
    EXPECT_EQ(script.keysLeft(), 0u);
    EXPECT_EQ(employeeOrder(), c.expected);
    // Linking the new record counts it.
    EXPECT_EQ(employeeCount, countBefore + 1);
  }
}

TEST_F(EmployeeEditorsTest, NewRecordHoldsTheEntriesAndNothingElse) {
  script.addText("Deli\rJo Roe\r 8.75\rA-17\r");
  ASSERT_TRUE(addEmployee());
  ASSERT_NE(currentEmployee, nullptr);
  // A default record supplies the expected value of each field that the form does not ask for.
  // Comparing the encoded forms then checks the stored fields together, so a stray value in hours
  // or schedule is found as well.
  EmployeeRecord expected;
  std::strcpy(expected.department, "Deli");
  std::strcpy(expected.name, "Jo Roe");
  std::strcpy(expected.payrollNumber, "A-17");
  expected.baseRate = 8.75f;
  uint8_t want[kEmployeeRecordSize];
  uint8_t got[kEmployeeRecordSize];
  encodeEmployee(expected, want);
  encodeEmployee(*currentEmployee, got);
  EXPECT_EQ(std::memcmp(want, got, kEmployeeRecordSize), 0);
  EXPECT_EQ(currentEmployee->prev, nullptr);
  EXPECT_EQ(currentEmployee->next, nullptr);
  EXPECT_TRUE(employeeListHasHeldRecords());
  expectPaneClosed();
}

TEST_F(EmployeeEditorsTest, EntriesAreCutAtTheirCapacities) {
  const std::string longText(75, 'x');
  script.addText(longText + "\r" + longText + "\r" + "1234567890123\r" + longText + "\r");
  ASSERT_TRUE(addEmployee());
  // Each limit is one less than the field's size, which leaves room for the closing zero: 19 of
  // 20, 59 of 60 and 9 of 10 bytes.
  EXPECT_EQ(std::string(currentEmployee->department), std::string(19, 'x'));
  EXPECT_EQ(std::string(currentEmployee->name), std::string(59, 'x'));
  EXPECT_EQ(std::string(currentEmployee->payrollNumber), std::string(9, 'x'));
  // The rate entry also stops at nine characters, so 1234567890123 is read as 123456789. Both
  // sides are rounded to the same float, which is why the exact comparison holds.
  EXPECT_EQ(currentEmployee->baseRate, 123456789.0f);
}

struct RateCase {
  const char* typed;
  float expected;
};

TEST_F(EmployeeEditorsTest, BaseRateIsAskedAgainUntilANumberConverts) {
  // Text after a number is ignored, so 7.25x gives 7.25. Empty, blank and wordy entries are
  // refused, and so are inf, nan and 1e39, which exceeds the float range. 0x10 is refused whole:
  // had it been read as 0 or 16, the editor would have ended with keys left over.
  const RateCase cases[] = {
      {"12\r", 12},        {"7.25x\r", 7.25f},   {"   \r5\r", 5},
      {"\rabc\r-4\r", -4}, {"inf\rnan\r2\r", 2}, {"1e39\r1e38\r", 1e38f},
      {".\r-\r0\r", 0},    {"-.5\r", -0.5f},     {"0x10\r1\r", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    resetRecordStore();
    addRecord("MEAT", "Adams", "42", 3);
    script.addText(c.typed);
    editBaseRate();
    EXPECT_EQ(script.keysLeft(), 0u);
    EXPECT_EQ(currentEmployee->baseRate, c.expected);
    expectPaneClosed();
  }
}

TEST_F(EmployeeEditorsTest, BaseRateEditorShowsTheRecordAndChangesOnlyTheRate) {
  EmployeeRecord* record = addRecord("MEAT", "", "", 3);
  std::memcpy(record->department, "ABCDEFGHIJKLMNOPQRST", 20);
  // Fills the name to its last byte, with no closing zero. The form shows 40 columns of it.
  std::memset(record->name, 'n', sizeof record->name);
  std::memcpy(record->payrollNumber, "1234567890", 10);
  // Printable bytes right behind the pay roll number: an unbounded print
  // of it would show them.
  std::memcpy(&record->regularHours, "WXYZ", 4);
  record->employment = 'P';
  std::strcpy(record->lastChanged, "03/04/26");
  record->schedule[2] = {9, 0, 17, 30};
  uint8_t before[kEmployeeRecordSize];
  encodeEmployee(*record, before);

  script.addText("11.5\r");
  editBaseRate();

  EXPECT_EQ(screenAtWait(0, 16), screenLine({{3, "Department: "}, {15, "ABCDEFGHIJKLMNOPQRST"}}));
  EXPECT_EQ(screenAtWait(0, 17), screenLine({{3, "Employee: "}, {13, std::string(40, 'n')}}));
  // The current rate of 3 is not shown; the entry starts out empty.
  EXPECT_EQ(screenAtWait(0, 18), screenLine({{3, "Base Rate: "}}));
  EXPECT_EQ(screenAtWait(0, 19), screenLine({{3, "Pay Roll Number: "}, {20, "1234567890"}}));
  EXPECT_EQ(record->baseRate, 11.5f);
  // Putting the old rate back makes the two encoded records equal unless the editor changed
  // something else.
  record->baseRate = 3;
  uint8_t after[kEmployeeRecordSize];
  encodeEmployee(*record, after);
  EXPECT_EQ(std::memcmp(before, after, kEmployeeRecordSize), 0);
  expectPaneClosed();
}

struct LeftoverCase {
  const char* name;
  bool adding;
  // What the rate field shows when 7 has been typed over the refused abcdef. The base-rate editor
  // wipes the field first; the add form leaves bcdef standing behind the 7.
  std::string fieldAfterSecondEntry;
};

TEST_F(EmployeeEditorsTest, RefusedRateStaysVisibleOnlyInTheAddForm) {
  const LeftoverCase cases[] = {
      {"base-rate editor", false, "7"},
      {"add form", true, "7bcdef"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    resetRecordStore();
    script.clearScreens();
    if (c.adding) {
      script.addText("MEAT\rAdams\r");
    } else {
      addRecord("MEAT", "Adams", "42", 3);
    }
    // Must be computed before the rate keys are queued. Six letters, Enter and the 7 make 8 keys,
    // so the second Enter is awaited at wait 8, or at 11 + 8 = 19 in the add form, after MEAT and
    // Adams with their Enters.
    const int enterAfterSeven = static_cast<int>(script.keysLeft()) + 8;
    script.addText("abcdef\r7\r");
    if (c.adding) {
      script.addText("42\r");
      EXPECT_TRUE(addEmployee());
    } else {
      editBaseRate();
    }
    EXPECT_EQ(screenAtWait(enterAfterSeven, 18),
              screenLine({{3, "Base Rate: "}, {14, c.fieldAfterSecondEntry}}));
    EXPECT_EQ(currentEmployee->baseRate, 7.0f);
  }
}

}  // namespace
