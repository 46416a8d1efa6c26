// The weekly schedule report: whole files against text built here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/clock.h"
#include "reports/schedule_report.h"
#include "tests/reports/report_fixture.h"
#include "text/banner.h"

namespace {

// Builds employee records from "HH:MM-HH:MM" texts, runs the schedule report and compares
// schedule.rpt with text put together from the same week strings, so only the totals are written
// out by hand. Records go through appendWeek in the order the report is to walk them, and one key
// must be queued for the closing line before each run. The title depends on the clock that
// ReportTest fixes.
const std::string kTitle =
    "\n\nWeekly Schedule generated on 05/14/26 by\n" + std::string(kBannerLine) + "\n\n";

// "Employee" and 18 spaces fill 26 columns, the 24 of a name plus the 2 after it in recordLines;
// each day then takes 7, as a time with its dash and space does.
std::string departmentHead(const std::string& name) {
  std::string text = "\nDepartment: " + name + "\n\nEmployee" + spaces(18);
  for (const char* day : {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"})
    text += std::string(day) + spaces(4);
  return text + "Total\n";
}

// A week as seven "HH:MM-HH:MM" texts, Sunday first; "" is no shift.
using Week = std::vector<std::string>;

// Numbers are cut out at fixed places, so the text must have exactly this form: "09:00-17:30"
// gives 9, 0, 17 and 30.
ShiftTime shiftOf(const std::string& text) {
  if (text.empty()) return ShiftTime{};
  auto number = [&](int at) { return static_cast<int16_t>(std::stoi(text.substr(at, 2))); };
  return ShiftTime{number(0), number(3), number(6), number(9)};
}

// Rows 5 and 6 of one record.
std::string recordLines(const std::string& name24, const Week& week, const std::string& total) {
  // The first start time follows 26 columns, so 27 spaces set each end time one column to the
  // right of its start.
  std::string starts = name24 + "  ", ends = spaces(27);
  for (const std::string& day : week) {
    starts += (day.empty() ? "00:00" : day.substr(0, 5)) + "- ";
    ends += (day.empty() ? "00:00" : day.substr(6, 5)) + "  ";
  }
  return starts + total + "\n" + ends + "\n\n";
}

// 45 spaces and a label of 28 characters reach column 73, as do the 50 and 23 of storeTotal, so
// both totals line up.
std::string departmentTotal(const std::string& total) {
  return spaces(45) + "Total Hours for Department: " + total + "\n";
}

std::string storeTotal(const std::string& total) {
  return spaces(50) + "Total Hours for Store: " + total + "\n";
}

class ScheduleReportTest : public ReportTest {
 protected:
  // Appends a record with this week at the end of the list.
  static EmployeeRecord* appendWeek(const char* department, const char* name, const Week& week) {
    // The week must hold seven entries, since the loop indexes it without a check.
    EmployeeRecord* record = appendRecord(department, name);
    for (int day = 0; day < 7; ++day) record->schedule[day] = shiftOf(week[day]);
    return record;
  }
};

TEST_F(ScheduleReportTest, WritesEachWeekWithDepartmentAndStoreTotals) {
  const Week fiveDays = {
      "", "09:00-17:00", "09:00-17:00", "09:00-17:00", "09:00-17:00", "09:00-17:00", ""};
  const Week halfHours = {"09:00-17:30", "08:15-12:45", "", "", "", "", ""};
  const Week overnight = {"", "", "22:00-06:00", "", "", "", ""};
  const Week sameMinute = {"", "", "", "07:05-07:05", "", "", ""};  // a tiny negative residue
  const Week none = {"", "", "", "", "", "", ""};
  const std::string longName = "Bartholomew Featherstonehaugh";  // 29 characters
  appendWeek("Deli", longName.c_str(), halfHours);
  appendWeek("Deli", "Di", overnight);
  appendWeek("Deli", "Ed", sameMinute);
  appendWeek("Deli", "Flo", none);
  EmployeeRecord* last = appendWeek("Meat", "Ann", fiveDays);
  writeFileBytes("schedule.rpt", std::string(5000, '#'));
  console.addKeys({'x'});

  writeScheduleReport();

  // Ann's halves make 8.5 + 4.5 = 13; a shift past midnight counts as 6 - 22 = -16, so Deli comes
  // to -3. Meat has 5 x 8 = 40, which leaves 37 for the store.
  const std::string expected =
      kTitle + departmentHead("Deli") + recordLines(longName.substr(0, 24), halfHours, "13.0") +
      recordLines(padded("Di", 24), overnight, "-16.0") +
      recordLines(padded("Ed", 24), sameMinute, "00.0") +
      recordLines(padded("Flo", 24), none, "00.0") + departmentTotal("-003.0") +
      departmentHead("Meat") + recordLines(padded("Ann", 24), fiveDays, "40.0") +
      departmentTotal("0040.0") + storeTotal("0037.0");
  EXPECT_EQ(readFileBytes("schedule.rpt"), expected);
  EXPECT_EQ(currentEmployee, last);
  EXPECT_EQ(console.keysLeft(), 0u);
  EXPECT_EQ(row(23), framed(29, "Done. Press any key..."));
}

TEST_F(ScheduleReportTest, WeekHoursPrintWithOneDecimalInFourColumns) {
  // Equal start and end times print as plain zero, but one minute backwards, -1/60 hour, rounds to
  // zero and keeps its minus.
  struct Case {
    Week week;
    std::string total;
  } cases[] = {
      {{"09:00-17:30", "", "", "", "", "", ""}, "08.5"},
      {{"", "08:15-12:45", "", "", "", "", ""}, "04.5"},
      {{"00:00-00:00", "", "", "", "", "", ""}, "00.0"},
      {{"", "", "", "", "", "", "07:05-07:05"}, "00.0"},
      {{"", "", "", "", "", "", "07:05-07:35"}, "00.5"},
      {{"", "", "", "", "", "", "09:01-09:00"}, "-0.0"},
  };
  for (const Case& c : cases) {
    resetRecordStore();
    appendWeek("Deli", "Ann", c.week);
    console.addKeys({'x'});
    writeScheduleReport();
    const std::string file = readFileBytes("schedule.rpt");
    EXPECT_NE(file.find(recordLines(padded("Ann", 24), c.week, c.total)), std::string::npos)
        << c.total << "\n"
        << file;
  }
}

TEST_F(ScheduleReportTest, TotalsCountEveryBlockAndFillSixColumns) {
  // Deli split by Meat gives two Deli blocks; the store total needs all six
  // columns.
  const Week longWeek = {"00:00-23:00", "00:00-23:00", "00:00-23:00", "00:00-23:00",
                         "00:00-23:00", "00:00-23:00", "00:00-23:00"};  // 161 hours
  // DELI joins the first block, giving it 4 x 161 = 644 hours; Meat and the later Deli have 322
  // each, together 1288.
  for (const char* department : {"Deli", "DELI", "Meat", "Deli"})
    for (int i = 0; i < 2; ++i) appendWeek(department, "E", longWeek);
  console.addKeys({'x'});
  writeScheduleReport();
  const std::string one = recordLines(padded("E", 24), longWeek, "161.0");
  EXPECT_EQ(readFileBytes("schedule.rpt"), kTitle + departmentHead("Deli") + one + one + one + one +
                                               departmentTotal("0644.0") + departmentHead("Meat") +
                                               one + one + departmentTotal("0322.0") +
                                               departmentHead("Deli") + one + one +
                                               departmentTotal("0322.0") + storeTotal("1288.0"));
}

}  // namespace
