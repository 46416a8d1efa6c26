/*
 * Checks the employee and department lists on small hand-built examples, along with the
 * case-folding comparison their order rests on and the arithmetic of shift hours. The list tests
 * share two global cursors, currentEmployee and currentDepartment, which the calls under test read
 * and move, so the order of calls within a test matters. findOrAddDepartment joins the two lists:
 * it takes the name from the employee under one cursor and leaves the other on the matching
 * department.
 */
#include <gtest/gtest.h>

#include "store/compare_no_case.h"
#include "store/lists.h"
#include "store/shift_length.h"
#include "store/text_field.h"
#include "tests/support/fixtures.h"
#include "tests/support/records.h"

using ListsTest = ConsoleTest;

// Letters compare as lower case: '_' (0x5F) sorts before 'a' (0x61), where folding to upper case
// would put it after 'A' (0x41). Bytes above 0x7F are not folded, so \xE9 and \xC9 stay different.
// A name that is a prefix of another sorts first, as "Bakery" does before "Bakery " with its
// space.
TEST(CompareNoCase, FoldsOnlyAsciiLetters) {
  struct Case {
    const char* a;
    const char* b;
    int expected;
  } cases[] = {
      {"Deli", "DELI", 0}, {"Bakery", "Bakery ", -1}, {"Zoo_", "zooa", -1}, {"zooa", "Zoo_", 1},
      {"", "A", -1},       {"MEAT", "meat", 0},       {"\x82", "\x90", -1}, {"[", "a", -1},
      {"abc", "abd", -1},  {"\xE9x", "\xC9x", 1},     {"", "", 0},
  };
  for (const Case& c : cases) {
    char a[20] = {}, b[20] = {};
    setField(a, c.a);
    setField(b, c.b);
    EXPECT_EQ(compareNoCase(a, b), c.expected) << c.a << " vs " << c.b;
  }
}

// A name may fill its field with no zero byte, so the array size has to end the comparison. The
// second check shows that the last byte still counts.
TEST(CompareNoCase, StopsAtTheFieldSizeWithoutATerminator) {
  char a[4] = {'A', 'B', 'C', 'D'};
  char b[4] = {'a', 'b', 'c', 'd'};
  EXPECT_EQ(compareNoCase(a, b), 0);
  b[3] = 'e';
  EXPECT_EQ(compareNoCase(a, b), -1);
}

// The later links cover each kind of place: the middle (Deli), the end (ZOO) and the front
// (ACCOUNTS, then the empty name, which sorts before everything).
TEST_F(ListsTest, LinksInOrderOfDepartmentThenName) {
  for (const char* dept : {"BAKERY", "MEAT"}) linkEmployeeInOrder(makeEmployee(dept, "X"));
  linkEmployeeInOrder(makeEmployee("Deli", "X"));
  linkEmployeeInOrder(makeEmployee("ZOO", "X"));
  linkEmployeeInOrder(makeEmployee("ACCOUNTS", "X"));
  linkEmployeeInOrder(makeEmployee("", "X"));
  EXPECT_EQ(employeeOrder(), (std::vector<std::string>{"/X", "ACCOUNTS/X", "BAKERY/X", "Deli/X",
                                                       "MEAT/X", "ZOO/X"}));
}

TEST_F(ListsTest, LinksNamesWithinTheirDepartment) {
  linkEmployeeInOrder(makeEmployee("MEAT", "ADAMS"));
  linkEmployeeInOrder(makeEmployee("MEAT", "JONES"));
  linkEmployeeInOrder(makeEmployee("PRODUCE", "ABLE"));
  linkEmployeeInOrder(makeEmployee("BAKERY", "ZED"));
  linkEmployeeInOrder(makeEmployee("MEAT", "BROWN"));
  linkEmployeeInOrder(makeEmployee("MEAT", "adams"));
  linkEmployeeInOrder(makeEmployee("MEAT", "ZORN"));
  linkEmployeeInOrder(makeEmployee("meat", "CARL"));
  EXPECT_EQ(employeeOrder(),
            (std::vector<std::string>{"BAKERY/ZED", "MEAT/ADAMS", "MEAT/adams", "MEAT/BROWN",
                                      "meat/CARL", "MEAT/JONES", "MEAT/ZORN", "PRODUCE/ABLE"}));
  EXPECT_TRUE(employeeListHasHeldRecords());
}

// The newest tie goes directly behind the first equal record, not behind the last, so the list
// ends up as first, third, second.
TEST_F(ListsTest, EqualKeysGoRightAfterTheFirstEqualRecord) {
  EmployeeRecord* first = makeEmployee("MEAT", "ADAMS");
  linkEmployeeInOrder(first);
  linkEmployeeInOrder(makeEmployee("MEAT", "ADAMS"));
  EmployeeRecord* third = makeEmployee("Meat", "adams");
  linkEmployeeInOrder(third);
  EXPECT_EQ(first->next, third);
}

TEST_F(ListsTest, UnlinkMovesTheCursorToThePreviousElseTheNextRecord) {
  struct Case {
    int position;        // of four records A..D
    const char* cursor;  // name under the cursor afterwards
  } cases[] = {{0, "B"}, {1, "A"}, {2, "B"}, {3, "C"}};
  for (const Case& c : cases) {
    resetRecordStore();
    for (const char* name : {"A", "B", "C", "D"}) appendEmployee(makeEmployee("D", name));
    rewindEmployees();
    for (int i = 0; i < c.position; ++i) currentEmployee = currentEmployee->next;
    unlinkCurrentEmployee();
    ASSERT_NE(currentEmployee, nullptr);
    EXPECT_STREQ(currentEmployee->name, c.cursor) << "unlinking position " << c.position;
    EXPECT_EQ(employeeOrder().size(), 3u);
    // Matters most for position 0: B becomes the first record and must no longer point back at the
    // unlinked A.
    rewindEmployees();
    EXPECT_EQ(currentEmployee->prev, nullptr);
  }
  resetRecordStore();
  appendEmployee(makeEmployee("D", "only"));
  unlinkCurrentEmployee();
  EXPECT_EQ(currentEmployee, nullptr);
}

// The cursor starts on Meat, the last record, yet Bakery at the front is found, so the search
// can't merely run forward from the cursor.
TEST_F(ListsTest, FindOrAddDepartmentFindsByFoldedNameFromAnyCursor) {
  for (const char* name : {"Bakery", "Deli", "Meat"}) {
    DepartmentRecord* d = makeDepartment(name, 100);
    d->dayHours[2] = 8;
    appendDepartment(d);
  }
  DepartmentRecord* last = currentDepartment;
  appendEmployee(makeEmployee("BAKERY", "X"));
  ASSERT_TRUE(findOrAddDepartment());
  EXPECT_STREQ(currentDepartment->name, "Bakery");
  currentEmployee->department[1] = 'E';  // "BEKERY": no such department yet
  ASSERT_TRUE(findOrAddDepartment());
  EXPECT_STREQ(currentDepartment->name, "BEKERY");
  // A new department goes at the end, not in name order: BEKERY follows Meat although it sorts
  // before Deli.
  EXPECT_EQ(currentDepartment->prev, last);
  EXPECT_EQ(currentDepartment->payroll, 0);
  for (float hours : currentDepartment->dayHours) EXPECT_EQ(hours, 0);
  rewindDepartments();
  // Stops at the added record, so only the three original departments are checked for untouched
  // figures.
  for (DepartmentRecord* d = currentDepartment; d != last->next; d = d->next) {
    EXPECT_EQ(d->payroll, 100);
    EXPECT_EQ(d->dayHours[2], 8);
  }
}

TEST_F(ListsTest, FindOrAddDepartmentStartsAnEmptyList) {
  appendEmployee(makeEmployee("DELI", "X"));
  ASSERT_TRUE(findOrAddDepartment());
  ASSERT_NE(currentDepartment, nullptr);
  EXPECT_STREQ(currentDepartment->name, "DELI");
  EXPECT_EQ(currentDepartment->prev, nullptr);
  EXPECT_EQ(currentDepartment->next, nullptr);
  // The second call must find the record just added; a duplicate would show up as a neighbour on
  // one side.
  ASSERT_TRUE(findOrAddDepartment());
  EXPECT_EQ(currentDepartment->next, nullptr);
  EXPECT_EQ(currentDepartment->prev, nullptr);
}

TEST_F(ListsTest, ReleaseDepartmentsFromTheLastRecordFreesAll) {
  for (int i = 0; i < 3; ++i) appendDepartment(new DepartmentRecord());
  releaseDepartments();  // leak-checked by the sanitizer build
  EXPECT_EQ(currentDepartment, nullptr);
  // Releasing or rewinding an empty list is allowed and leaves the cursors null.
  releaseDepartments();
  rewindDepartments();
  rewindEmployees();
  EXPECT_EQ(currentDepartment, nullptr);
  EXPECT_EQ(currentEmployee, nullptr);
}

// The fields run start hour, start minute, end hour, end minute: 9:00 to 17:30 gives 17.5 - 9 =
// 8.5. An end before the start gives a negative length (6 - 22 = -16), so a shift past midnight
// counts properly only with an end hour above 24, as 26 - 22 = 4.
TEST(ShiftLength, CountsHoursWithoutWrappingPastMidnight) {
  struct Case {
    ShiftTime shift;
    double hours;
  } cases[] = {
      {{9, 0, 17, 30}, 8.5}, {{8, 15, 12, 45}, 4.5}, {{0, 0, 0, 0}, 0},
      {{22, 0, 6, 0}, -16},  {{22, 0, 26, 0}, 4},    {{7, 5, 7, 5}, 0},
  };
  // Formed in the fixed order, an equal start and end with minutes leaves a
  // rounding residue far below anything shown.
  for (const Case& c : cases) EXPECT_NEAR(shiftLength(c.shift), c.hours, 1e-12);
}
