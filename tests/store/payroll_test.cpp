// The payroll rules: the split of booked hours at 40, the department totals
// that follow a shift change, the planned week, wages and weekly totals.
// (The clearing commands are tested through the dispatcher.)
#include "store/payroll.h"

#include <gtest/gtest.h>

namespace {

// Fills only the three figures that employeeWages reads; a test that needs sick, vacation or other
// hours sets them on the result.
EmployeeRecord employee(float baseRate, float regular, float overtime) {
  EmployeeRecord record;
  record.baseRate = baseRate;
  record.regularHours = regular;
  record.overtimeHours = overtime;
  return record;
}

TEST(BookHours, SplitsTheRegularWeekAtFortyHours) {
  struct Case {
    float regular, overtime, worked;
    float expectedRegular, expectedOvertime;
  } cases[] = {
      {35, 0, 10, 40, 5},  // over: the excess goes to overtime
      {32, 0, 8, 40, 0},   // exactly 40 is not over
      {40, 0, 8, 40, 8},   // already full
      {39.5f, 0, 0.75f, 40, 0.25f},
      {40, 5, -3, 37, 5},  // overtime is never reduced
      {45, 1, 0, 40, 6},   // a week above 40 loses its excess even for 0
  };
  for (const Case& c : cases) {
    EmployeeRecord record = employee(10, c.regular, c.overtime);
    // The second argument lists worked, sick, vacation and other hours in that order. For 39.5 +
    // 0.75 the sum is 40.25, so 40 stays regular and 0.25 goes to overtime. All these values are
    // exact in binary, which is why plain equality can be tested.
    bookHours(record, {c.worked, 0, 0, 0});
    EXPECT_EQ(record.regularHours, c.expectedRegular) << c.regular << " + " << c.worked;
    EXPECT_EQ(record.overtimeHours, c.expectedOvertime) << c.regular << " + " << c.worked;
  }
}

TEST(BookHours, TakesTheExcessFromTheStoredRegularSum) {
  // The overtime is what the 32-bit sum 39.9 + 0.2 holds above 40, not what
  // the exact sum does.
  const double exactSum = static_cast<double>(39.9f) + static_cast<double>(0.2f);
  // Floats just above 40 lie 2^-18 (about 0.0000038) apart, so the sum moves when it is stored:
  // about 40.1000015 becomes about 40.1000023. Near 0.1 floats are far denser, so that small shift
  // remains visible in the overtime.
  const float storedSum = static_cast<float>(exactSum);
  EmployeeRecord record = employee(10, 39.9f, 0);
  bookHours(record, {0.2f, 0, 0, 0});
  EXPECT_EQ(record.regularHours, 40);
  // The subtraction runs in double and only its result is narrowed. The inequality below fails if
  // the excess is ever taken from the unrounded sum.
  EXPECT_EQ(record.overtimeHours, static_cast<float>(static_cast<double>(storedSum) - 40));
  EXPECT_NE(record.overtimeHours, static_cast<float>(exactSum - 40));
}

TEST(BookHours, AddsSickVacationAndOtherHoursAsTheyAre) {
  EmployeeRecord record = employee(10, 20, 2);
  record.sickHours = 4;
  record.vacationHours = 8;
  record.otherHours = 1.5f;
  // A negative entry corrects earlier bookings: 8 vacation hours and -3 leave 5. The 0 worked
  // hours leave the 20 regular and 2 overtime hours as they were, since 20 is below the split.
  bookHours(record, {0, 2.25f, -3, 0});
  EXPECT_EQ(record.sickHours, 6.25f);
  EXPECT_EQ(record.vacationHours, 5);
  EXPECT_EQ(record.otherHours, 1.5f);
  EXPECT_EQ(record.regularHours, 20);
  EXPECT_EQ(record.overtimeHours, 2);
}

TEST(ReplaceShift, MovesTheDayHoursAndPayrollFromTheOldShiftToTheNew) {
  struct Case {
    const char* name;
    ShiftTime old, entered;
    // Both figures move by the new length minus the old one, payroll at the rate of 10. 9:00-17:30
    // is 8.5 hours, giving 10 + 8.5 = 18.5 and 100 + 85 = 185. 22:00-6:00 counts as 6 - 22 = -16,
    // giving -6 and -60. An end hour above 24 is how a shift runs past midnight: 22-26 is 4 hours,
    // as long as 8-12, so nothing moves.
    float dayHours, payroll;  // after, from 10 hours and 100.00 before
  } cases[] = {
      {"the same shift again", {9, 0, 17, 30}, {9, 0, 17, 30}, 10, 100},
      {"a new shift on an empty day", {0, 0, 0, 0}, {9, 0, 17, 30}, 18.5f, 185},
      {"no shift over one", {9, 0, 17, 30}, {0, 0, 0, 0}, 1.5f, 15},
      {"past midnight counts negative", {0, 0, 0, 0}, {22, 0, 6, 0}, -6, -60},
      {"a longer shift", {8, 0, 12, 0}, {22, 0, 26, 0}, 10, 100},
  };
  for (const Case& c : cases) {
    EmployeeRecord record = employee(10, 0, 0);
    record.schedule[3] = c.old;
    DepartmentRecord department;
    department.payroll = 100;
    // A neighbouring day with a value of its own shows if the change reaches any element but the
    // one asked for.
    department.dayHours[2] = 7;
    department.dayHours[3] = 10;
    replaceShift(record, 3, c.entered, department);
    EXPECT_EQ(department.dayHours[3], c.dayHours) << c.name;
    EXPECT_EQ(department.payroll, c.payroll) << c.name;
    EXPECT_EQ(department.dayHours[2], 7) << c.name;
    EXPECT_EQ(record.schedule[3].endHour, c.entered.endHour) << c.name;
    EXPECT_EQ(record.schedule[3].startMinute, c.entered.startMinute) << c.name;
  }
}

TEST(ReplaceShift, PricesTheStoredLengthAtTheBaseRateOfTheMoment) {
  // 08:20-16:40 lasts 25/3 hours; payroll is priced with that length as a
  // float, and a rate of 0 moves only the hours.
  EmployeeRecord record = employee(10, 0, 0);
  DepartmentRecord department;
  replaceShift(record, 0, {8, 20, 16, 40}, department);
  const float length = static_cast<float>(25.0 / 3);
  EXPECT_EQ(department.dayHours[0], length);
  EXPECT_EQ(department.payroll, static_cast<float>(static_cast<double>(length) * 10));
  EXPECT_NE(department.payroll, static_cast<float>(25.0 / 3 * 10));
  // Taking a shift away is priced at the rate in force then, not at the rate it was added with.
  // With the rate at 0 the hours return to 0, but the payroll keeps the amount of about 83.33.
  record.baseRate = 0;
  replaceShift(record, 0, {0, 0, 0, 0}, department);
  EXPECT_EQ(department.dayHours[0], 0);
  EXPECT_EQ(department.payroll, static_cast<float>(static_cast<double>(length) * 10));
}

TEST(PlannedWeek, WarnsOnlyAboveFortyHours) {
  EmployeeRecord record;
  for (int day = 1; day <= 5; ++day) record.schedule[day] = {9, 0, 17, 0};
  EXPECT_EQ(plannedWeekHours(record), 40);
  EXPECT_FALSE(plansOvertime(record));
  // One minute above 40 is enough for the warning, so the limit itself is exclusive and nothing is
  // rounded to whole hours.
  record.schedule[6] = {9, 0, 9, 1};
  EXPECT_TRUE(plansOvertime(record));
  record.schedule[0] = {22, 0, 20, 0};  // -2 hours
  EXPECT_FLOAT_EQ(plannedWeekHours(record), 38 + 1.0f / 60);
  EXPECT_FALSE(plansOvertime(record));

  DepartmentRecord department;
  // The days hold 0.5 to 6.5, so the sum is 21 + 7 x 0.5 = 24.5 and a skipped day would change it.
  for (int day = 0; day < 7; ++day) department.dayHours[day] = day + 0.5f;
  EXPECT_EQ(departmentWeekHours(department), 24.5f);
}

TEST(Wages, PayOvertimeAtOneAndAHalfAndNoOtherHours) {
  struct Case {
    float rate, regular, overtime;
    float wages;
  } cases[] = {
      {10, 40, 5, 475}, {8.25f, 12, 0, 99}, {12, 0, 2, 36}, {0, 40, 10, 0}, {10, -4, 0, -40},
  };
  for (const Case& c : cases) {
    EmployeeRecord record = employee(c.rate, c.regular, c.overtime);
    // These hours are set so that wages would come out too high if any of them were paid. The
    // expected value is rate x regular + 1.5 x rate x overtime: 10 x 40 + 15 x 5 = 475. Negative
    // regular hours give negative wages; nothing is clamped at 0.
    record.sickHours = 8;
    record.vacationHours = 4;
    record.otherHours = 2;
    EXPECT_EQ(employeeWages(record), c.wages)
        << c.rate << " x " << c.regular << " + " << c.overtime;
  }
}

TEST(WeeklyTotals, KeepDepartmentAndStoreTotals) {
  const EmployeeRecord ann = employee(10, 40, 5), bob = employee(8.25f, 12, 0),
                       cy = employee(9, 0, 0);
  WeeklyTotals totals;
  startDepartment(totals, 250.5f);
  // Each call returns the employee's own wages and also adds them to the running totals. Hours
  // count regular plus overtime without the half extra: 45 + 12 = 57, and 250.50 / 57 is about
  // 4.3947.
  EXPECT_EQ(addEmployeeWages(totals, ann), 475);
  EXPECT_EQ(addEmployeeWages(totals, bob), 99);
  endDepartment(totals);
  EXPECT_EQ(totals.departmentPayroll, 574);
  EXPECT_EQ(totals.departmentHours, 57);
  EXPECT_NEAR(salesPerHour(totals.departmentSales, totals.departmentHours), 4.3947, 1e-4);

  // Starting the next department clears the department sums but must leave the store's sums alone,
  // as the last three checks show.
  startDepartment(totals, 0);
  EXPECT_EQ(totals.departmentPayroll, 0);
  EXPECT_EQ(totals.departmentHours, 0);
  addEmployeeWages(totals, cy);
  endDepartment(totals);
  EXPECT_EQ(totals.storePayroll, 574);
  EXPECT_EQ(totals.storeSales, 250.5f);
  EXPECT_EQ(totals.storeHours, 57);
}

TEST(WeeklyTotals, StoreEveryStepIn32Bits) {
  // 2^24 + 1 is no float: a total kept in double would print 16777217.00.
  WeeklyTotals totals;
  startDepartment(totals, 0);
  addEmployeeWages(totals, employee(1, 16777216, 0));
  // 16777217 lies halfway between two floats and rounds to the even one, 16777216, so the second
  // employee's 1 vanishes. The store totals are read without endDepartment, so addEmployeeWages
  // has to raise them itself.
  addEmployeeWages(totals, employee(1, 1, 0));
  EXPECT_EQ(totals.storePayroll, 16777216);
  EXPECT_EQ(totals.departmentPayroll, 16777216);
  EXPECT_EQ(totals.departmentHours, 16777216);
  EXPECT_EQ(totals.storeHours, 16777216);
}

}  // namespace
