// The rota's model of the week: departments grouped by compareNoCase in
// the order they first appear, department records without employees after
// them, each shift's minutes, text and validity, the over-40 mark, the day
// sums against the plan, and the dates of the headings.
#include "tool/rota_week.h"

#include <gtest/gtest.h>

#include "store/text_field.h"

namespace {

// Tests how buildRotaWeek turns employee and department records into the rota's departments, rows,
// shifts, sums and warnings, and how the week and its days are worded. The records are built in
// memory by two small helpers, one for employees and one for department plans, and passed in
// directly. The optional third argument narrows the result to one department. Days are indexed
// from 0 for Sunday to 6 for Saturday throughout.
EmployeeRecord employee(const char* department, const char* name,
                        std::vector<std::pair<int, ShiftTime>> shifts = {}) {
  EmployeeRecord e;
  setField(e.department, department);
  setField(e.name, name);
  e.employment = 'F';
  for (const auto& [day, shift] : shifts) e.schedule[day] = shift;
  return e;
}

// Gives all seven days the same hours, so the planned week is seven times hoursEachDay: 4 a day
// makes 28.
DepartmentRecord plan(const char* name, float payroll, float hoursEachDay) {
  DepartmentRecord d;
  setField(d.name, name);
  d.payroll = payroll;
  for (float& hours : d.dayHours) hours = hoursEachDay;
  return d;
}

std::vector<std::string> departmentNames(const RotaWeek& week) {
  std::vector<std::string> names;
  for (const RotaDepartment& d : week.departments) names.push_back(d.name);
  return names;
}

TEST(RotaWeek, GroupsDepartmentsByFirstAppearanceAndAddsRecordsWithoutEmployees) {
  // Out of order: Deli's second employee comes after Bakery's.
  const std::vector<EmployeeRecord> employees{employee("Deli", "Ann"), employee("bakery", "Bo"),
                                              employee("DELI", "Cy"), employee("Bakery", "Di")};
  // Garden has no employees, and Deli has two records with different figures, so the checks below
  // can tell which of the two was used.
  const std::vector<DepartmentRecord> records{plan("Garden", 500, 8), plan("deli", 100, 4),
                                              plan("Deli", 999, 9)};
  const RotaWeek week = buildRotaWeek(employees, records, std::nullopt);
  // A department is spelled as its first employee has it: "bakery" stays in lower case although
  // Di's record says "Bakery", and "Deli" wins over the "deli" of its plan.
  EXPECT_EQ(departmentNames(week), (std::vector<std::string>{"Deli", "bakery", "Garden"}));
  ASSERT_EQ(week.departments[0].rows.size(), 2u);
  EXPECT_EQ(week.departments[0].rows[1].name, "Cy");
  EXPECT_EQ(week.departments[1].rows[1].name, "Di");
  // The first record of a department is its plan.
  EXPECT_TRUE(week.departments[0].planKnown);
  EXPECT_EQ(week.departments[0].wageCost, 100);
  EXPECT_EQ(week.departments[0].plannedWeek, 28);
  // Bakery has employees but no department record, so its plan is unknown rather than zero.
  EXPECT_FALSE(week.departments[1].planKnown);
  EXPECT_TRUE(week.departments[2].rows.empty());
  EXPECT_EQ(week.departments[2].planned[6], 8);

  // The filter ignores case too, and the name shown is still the employee's spelling, not the one
  // asked for.
  const RotaWeek one = buildRotaWeek(employees, records, std::string("dELI"));
  EXPECT_EQ(departmentNames(one), std::vector<std::string>{"Deli"});
  EXPECT_EQ(one.departments[0].rows.size(), 2u);
  EXPECT_EQ(departmentNames(buildRotaWeek(employees, records, std::string("garden"))),
            std::vector<std::string>{"Garden"});
  // An unknown department gives an empty week, not an error, so a caller has to look for that
  // itself.
  EXPECT_TRUE(buildRotaWeek(employees, records, std::string("Dairy")).departments.empty());
}

TEST(RotaWeek, ShiftsHaveMinutesTextAndValidity) {
  struct Case {
    ShiftTime stored;
    // A shift of four zeros is a day off: not present, so not valid either, but without a warning.
    bool present, valid;
    // Minutes from the midnight that starts the shift's own day; 1440 or more lies in the next
    // day, as 26:00 gives 26 * 60 = 1560.
    int start, end;
    std::string text;
  } cases[] = {
      {{0, 0, 0, 0}, false, false, 0, 0, ""},
      {{9, 0, 17, 30}, true, true, 540, 1050, "09:00\u201317:30"},
      {{22, 0, 26, 0}, true, true, 1320, 1560, "22:00\u201302:00 +1"},
      {{20, 0, 24, 0}, true, true, 1200, 1440, "20:00\u201300:00"},
      {{24, 30, 29, 59}, true, true, 1470, 1799, "+1 00:30\u201305:59"},
      {{17, 0, 9, 0}, true, false, 1020, 540, "17:00\u201309:00"},
      {{9, 0, 9, 0}, true, false, 540, 540, "09:00\u201309:00"},
      {{30, 0, 31, 0}, true, false, 1800, 1860, "30:00\u201331:00"},
      {{8, 75, 12, 0}, true, false, 555, 720, "08:75\u201312:00"},
  };
  for (const Case& c : cases) {
    const RotaWeek week =
        buildRotaWeek({employee("Deli", "Ann", {{3, c.stored}})}, {}, std::nullopt);
    const RotaShift& s = week.departments.at(0).rows.at(0).shifts[3];
    EXPECT_EQ(s.present, c.present) << c.text;
    EXPECT_EQ(s.valid, c.valid) << c.text;
    // For a day off the minutes are left unchecked; only the empty text below is required.
    if (c.present) {
      EXPECT_EQ(s.start, c.start) << c.text;
      EXPECT_EQ(s.end, c.end) << c.text;
    }
    EXPECT_EQ(s.text, c.text);
    // Exactly one warning for a shift that is present but not valid, and none for a day off or a
    // good shift.
    EXPECT_EQ(week.warnings.size(), c.present && !c.valid ? 1u : 0u) << c.text;
  }
  const RotaWeek week = buildRotaWeek({employee("Deli", "Ann", {{1, {17, 0, 9, 0}}})}, {}, {});
  EXPECT_EQ(
      week.warnings.at(0),
      "Ann (Deli), Monday 17:00-09:00 ends before it starts; marked on the rota without a bar");
}

TEST(RotaWeek, MarksOverFortyAndAddsTheDaysAsTheEditorDoes) {
  // Five shifts of 8 hours are 40, not over; a sixth minute more is over.
  std::vector<std::pair<int, ShiftTime>> forty, more;
  for (int day = 1; day <= 5; ++day) forty.push_back({day, {9, 0, 17, 0}});
  more = forty;
  more.push_back({6, {9, 0, 9, 1}});
  // A shift that ends before it starts counts negative, as in dayHours.
  const RotaWeek week =
      buildRotaWeek({employee("Deli", "Ann", forty), employee("Deli", "Bo", more),
                     employee("Deli", "Cy", {{1, {22, 0, 26, 30}}, {2, {12, 0, 10, 0}}})},
                    {}, std::nullopt);
  const RotaDepartment& deli = week.departments.at(0);
  EXPECT_FALSE(deli.rows[0].overForty);
  // Sums of whole eights are exact in float, so 40 can be compared exactly; the sums with a
  // sixtieth of an hour need a tolerance.
  EXPECT_EQ(deli.rows[0].plannedHours, 40);
  EXPECT_TRUE(deli.rows[1].overForty);
  // Ann's 8, Bo's 8 and Cy's 22:00 to 26:30, which counts wholly on the day it starts.
  EXPECT_FLOAT_EQ(deli.scheduled[1], 8 + 8 + 4.5f);
  EXPECT_FLOAT_EQ(deli.scheduled[2], 8 + 8 - 2);
  // Only Bo works on Saturday, for one minute.
  EXPECT_FLOAT_EQ(deli.scheduled[6], 1.0f / 60);
  EXPECT_EQ(deli.scheduled[0], 0);
  float weekHours = 0;
  for (float hours : deli.scheduled) weekHours += hours;
  EXPECT_FLOAT_EQ(deli.scheduledWeek, weekHours);
}

TEST(RotaWeek, NamesOfTheWeekAndItsDays) {
  EXPECT_EQ(rotaWeekText({2026, 12, 20}), "Sunday 20 Dec \u2013 Saturday 26 Dec 2026");
  // The year is written on both sides only when the week crosses into a new one; a change of month
  // alone, as in the next line, leaves it at the end.
  EXPECT_EQ(rotaWeekText({2026, 12, 27}), "Sunday 27 Dec 2026 \u2013 Saturday 2 Jan 2027");
  EXPECT_EQ(rotaWeekText({2026, 11, 29}), "Sunday 29 Nov \u2013 Saturday 5 Dec 2026");
  EXPECT_EQ(rotaDayText({2026, 12, 27}, 0), "Sun 27 Dec");
  EXPECT_EQ(rotaDayText({2026, 12, 27}, 6), "Sat 2 Jan");
  // 2024 is a leap year, so four days after 25 Feb is still in February.
  EXPECT_EQ(rotaDayText({2024, 2, 25}, 4), "Thu 29 Feb");
}

}  // namespace
