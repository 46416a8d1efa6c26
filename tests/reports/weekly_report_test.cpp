// The weekly payroll report: whole files against text built here, the
// sales question on screen, department runs.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/clock.h"
#include "console/keys.h"
#include "reports/weekly_report.h"
#include "store/payroll.h"
#include "tests/reports/report_fixture.h"
#include "text/banner.h"

namespace {

// Runs the payroll report over records appended in list order and compares weekly.rpt with text
// built by the helpers below, whose amounts come in already formatted. The report asks for sales
// once per run of equal department names, so a test must queue an accepted number for each run, in
// list order, and then one key for the closing line. Where float sums make hand-written amounts
// doubtful, the payroll functions supply the expected ones. The title depends on the date fixed by
// ReportTest.
const std::string kTitle =
    "\n\nWeekly Report generated on 05/14/26 by\n" + std::string(kBannerLine) + "\n\n";

// "Employee" and 27 spaces fill 35 columns, which is the 32 of the name and the "  $" in
// recordLines, so the rate heading stands over the first digit. Each later heading starts 7
// columns after the one before, the width the amounts are padded to.
std::string departmentHead(const std::string& name) {
  return "\nDepartment: " + name + "\n\n" + "Employee" + spaces(27) + "rate" + spaces(3) + "reg" +
         spaces(4) + "ot" + spaces(5) + "sick" + spaces(3) + "vac" + spaces(4) + "other\n\n";
}

// Rows 5 and 6 of one record; the amounts as the report prints them.
std::string recordLines(const std::string& name32, const std::string& rate,
                        std::initializer_list<const char*> hours, const std::string& payroll,
                        const std::string& wages) {
  // The hours must come in the order of the headings: regular, overtime, sick, vacation, other.
  // Names are not cut here, so the caller passes exactly 32 columns.
  std::string line = name32 + "  $" + padded(rate, 7);
  for (const char* h : hours) line += padded(h, 7);
  return line + "\nPay Roll #" + padded(payroll, 10) + spaces(7) + "Wages: $" + wages + "\n\n";
}

std::string departmentTotals(const std::string& payroll, const std::string& sales,
                             const std::string& hours, const std::string& perHour) {
  // The first label with its spaces is 23 characters long, which is why the lines under it are
  // indented by 23.
  std::string text = "\nDepartmental Totals:   Pay Roll  : $" + payroll + "\n" + spaces(23) +
                     "Sales     : $" + sales + "\n" + spaces(23) + "Hours     :  " + hours + "\n";
  // An empty perHour stands for a department without hours: the block then stops after its Hours
  // line, without the blank line that otherwise follows.
  if (!perHour.empty()) text += spaces(23) + "Sales/Hour: $" + perHour + "\n\n";
  return text;
}

std::string storeTotals(const std::string& payroll, const std::string& sales,
                        const std::string& hours, const std::string& perHour) {
  std::string text = "\nTotal Pay Roll  : $" + payroll + "\nTotal Sales     : $" + sales +
                     "\nTotal Hours     :  " + hours + "\n";
  // As for a department, the blank line belongs to the Sales/Hour line, so a store without hours
  // has neither.
  if (!perHour.empty()) text += "Total Sales/Hour: $" + perHour + "\n\n";
  return text;
}

class WeeklyReportTest : public ReportTest {
 protected:
  // Types each answer and Enter, then the key for the closing line.
  void answer(const std::vector<std::string>& answers) {
    // Each answer needs its own Enter, rejected ones included. With an answer too few, the closing
    // 'x' would be typed into a sales question and the keys would run out.
    for (const std::string& a : answers) {
      console.addText(a);
      console.addKeys({key::kEnter});
    }
    console.addKeys({'x'});
  }
};

TEST_F(WeeklyReportTest, WritesWagesTotalsAndSalesPerHour) {
  const std::string longName = "Annabel Featherstonehaugh-Cholmondeley";  // 38 characters
  EmployeeRecord* ann = appendRecord("Deli", longName.c_str(), "123456789");
  ann->baseRate = 10;
  ann->regularHours = 40;
  ann->overtimeHours = 5;
  ann->sickHours = 8;
  EmployeeRecord* bob = appendRecord("Deli", "Bob", "7");
  bob->baseRate = 8.25f;
  bob->regularHours = 12;
  bob->vacationHours = 4;
  bob->otherHours = 1.5f;
  EmployeeRecord* cy = appendRecord("Produce", "Cy", "C1");
  cy->baseRate = 9;
  cy->sickHours = 16;
  writeFileBytes("weekly.rpt", std::string(5000, '#'));  // an older, longer report
  // One answer for the Deli run and one for Produce, in list order.
  answer({"250.5", "0"});

  writeWeeklyReport();

  // Ann earns 40 x 10 plus 5 overtime hours at 15, 475.00, and Bob 12 x 8.25 = 99.00; sick,
  // vacation and other hours are printed but add neither wages nor hours. Deli thus has 574.00
  // over 57 hours, and 250.50 / 57 = 4.39. Cy was only sick, so Produce has no hours and no
  // Sales/Hour line.
  const std::string expected =
      kTitle + departmentHead("Deli") +
      recordLines(longName.substr(0, 32), "10.00", {"40.00", "5.00", "8.00", "0.00", "0.00"},
                  "123456789", "475.00") +
      recordLines(padded("Bob", 32), "8.25", {"12.00", "0.00", "0.00", "4.00", "1.50"}, "7",
                  "99.00") +
      departmentTotals("574.00", "250.50", "57.00", "4.39") + departmentHead("Produce") +
      recordLines(padded("Cy", 32), "9.00", {"0.00", "0.00", "16.00", "0.00", "0.00"}, "C1",
                  "0.00") +
      departmentTotals("0.00", "0.00", "0.00", "") +
      storeTotals("574.00", "250.50", "57.00", "4.39");
  EXPECT_EQ(readFileBytes("weekly.rpt"), expected);
  EXPECT_EQ(currentEmployee, cy) << "the cursor rests on the last record";
  EXPECT_EQ(console.keysLeft(), 0u);
  EXPECT_EQ(row(23), framed(29, "Done. Press any key..."));
  EXPECT_EQ(ann->regularHours, 40) << "no record changes";
}

TEST_F(WeeklyReportTest, AStoreWithoutHoursEndsWithTheTotalHoursLine) {
  // A rate without hours earns nothing, and sales of 80 over zero hours leave no quotient to
  // print, in the department or in the store.
  appendRecord("Deli", "Ann", "1")->baseRate = 12;
  answer({"80"});
  writeWeeklyReport();
  EXPECT_EQ(readFileBytes("weekly.rpt"),
            kTitle + departmentHead("Deli") +
                recordLines(padded("Ann", 32), "12.00", {"0.00", "0.00", "0.00", "0.00", "0.00"},
                            "1", "0.00") +
                departmentTotals("0.00", "80.00", "0.00", "") +
                storeTotals("0.00", "80.00", "0.00", ""));
}

TEST_F(WeeklyReportTest, NegativeHoursKeepTheirMinusButTheResidueOfASumPrintsAsZero) {
  EmployeeRecord* ann = appendRecord("Deli", "Ann", "1");
  ann->baseRate = 10;
  // This is too small to show and prints as 0.00 without a minus. It is still not zero, so the
  // totals below do have a Sales/Hour line, unlike those of a store without hours.
  ann->regularHours = -2.98e-8f;  // hours booked and taken back again
  // Rounds to zero at two decimals too, but is a real negative amount and so prints as -0.00.
  ann->sickHours = -0.004f;
  ann->vacationHours = -1.5f;
  answer({"0"});
  writeWeeklyReport();
  EXPECT_EQ(readFileBytes("weekly.rpt"),
            kTitle + departmentHead("Deli") +
                recordLines(padded("Ann", 32), "10.00", {"0.00", "0.00", "-0.00", "-1.50", "0.00"},
                            "1", "0.00") +
                departmentTotals("0.00", "0.00", "0.00", "0.00") +
                storeTotals("0.00", "0.00", "0.00", "0.00"));
}

TEST_F(WeeklyReportTest, DepartmentsEqualButForCaseFormOneRunNamedByItsFirstRecord) {
  // Each record earns 2 x 1, so the single run has 6.00 in wages over 6 hours, and sales of 6 give
  // 1.00 an hour.
  for (const char* department : {"Deli", "DELI", "deli"}) {
    EmployeeRecord* r = appendRecord(department, "E");
    r->baseRate = 1;
    r->regularHours = 2;
  }
  answer({"6"});  // asked once: a second question would run out of keys
  writeWeeklyReport();
  const std::string file = readFileBytes("weekly.rpt");
  const std::string line =
      recordLines(padded("E", 32), "1.00", {"2.00", "0.00", "0.00", "0.00", "0.00"}, "", "2.00");
  EXPECT_EQ(file, kTitle + departmentHead("Deli") + line + line + line +
                      departmentTotals("6.00", "6.00", "6.00", "1.00") +
                      storeTotals("6.00", "6.00", "6.00", "1.00"));
  EXPECT_EQ(console.keysLeft(), 0u);
}

TEST_F(WeeklyReportTest, ADepartmentSplitByAnotherGivesTwoBlocksCountedInTheStore) {
  const char* departments[] = {"Deli", "Meat", "Deli"};
  for (const char* department : departments) {
    EmployeeRecord* r = appendRecord(department, department);
    r->baseRate = 2;
    r->regularHours = 10;
  }
  // Deli is asked for twice, since a run ends where the department changes and the later block
  // does not join the earlier one.
  answer({"100", "50", "30"});
  writeWeeklyReport();
  std::string expected = kTitle;
  const char* sales[] = {"100.00", "50.00", "30.00"};
  const char* perHour[] = {"10.00", "5.00", "3.00"};
  for (int i = 0; i < 3; ++i) {
    expected += departmentHead(departments[i]) +
                recordLines(padded(departments[i], 32), "2.00",
                            {"10.00", "0.00", "0.00", "0.00", "0.00"}, "", "20.00") +
                departmentTotals("20.00", sales[i], "10.00", perHour[i]);
  }
  // The store adds up all three blocks: 3 x 20 in wages, 100 + 50 + 30 in sales and 30 hours, so
  // 180 / 30 = 6.00 an hour.
  expected += storeTotals("60.00", "180.00", "30.00", "6.00");
  EXPECT_EQ(readFileBytes("weekly.rpt"), expected);
}

// Rounds to two decimals as the report prints them. The buffer holds 31 characters, and snprintf
// would cut a longer number short.
std::string cents(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

TEST_F(WeeklyReportTest, TotalsAreThoseOfThePayrollFunctionsToTheCent) {
  // Rates and hours with cents, whose float sums are inexact.
  const struct {
    const char* department;
    float rate, regular, overtime;
  } staff[] = {{"Deli", 13.37f, 38.25f, 2.75f},
               {"Deli", 9.99f, 40, 7.1f},
               {"Deli", 11.11f, 17.3f, 0},
               {"Meat", 15.45f, 40, 12.6f},
               {"Meat", 7.77f, 3.3f, 0.4f}};
  for (const auto& s : staff) {
    EmployeeRecord* r = appendRecord(s.department, "E");
    r->baseRate = s.rate;
    r->regularHours = s.regular;
    r->overtimeHours = s.overtime;
  }
  answer({"1234.56", "987.65"});
  writeWeeklyReport();
  const std::string file = readFileBytes("weekly.rpt");

  WeeklyTotals totals;
  std::string expected;
  // The same numbers as the typed answers; the two must be changed together.
  const float sales[] = {1234.56f, 987.65f};
  for (int run = 0; run < 2; ++run) {
    // The calls must follow this order: start a department with its sales, add its employees, then
    // end it. The staff are added in list order, because inexact float sums can depend on the
    // order.
    startDepartment(totals, sales[run]);
    for (const auto& s : staff) {
      // Run 0 skips whoever is not in Deli and run 1 whoever is, so a third department in the
      // table would be counted with Meat.
      if ((run == 0) != (std::string(s.department) == "Deli")) continue;
      EmployeeRecord r;
      r.baseRate = s.rate;
      r.regularHours = s.regular;
      r.overtimeHours = s.overtime;
      const float wages = addEmployeeWages(totals, r);
      // The line end is part of the search, so that an amount cannot match the beginning of a
      // longer one.
      EXPECT_NE(file.find("Wages: $" + cents(wages) + "\n"), std::string::npos) << cents(wages);
    }
    endDepartment(totals);
    EXPECT_NE(file.find(departmentTotals(
                  cents(totals.departmentPayroll), cents(totals.departmentSales),
                  cents(totals.departmentHours),
                  cents(salesPerHour(totals.departmentSales, totals.departmentHours)))),
              std::string::npos)
        << file;
  }
  // Read after both departments have ended, when the store's totals cover the two runs.
  EXPECT_NE(file.find(storeTotals(cents(totals.storePayroll), cents(totals.storeSales),
                                  cents(totals.storeHours),
                                  cents(salesPerHour(totals.storeSales, totals.storeHours)))),
            std::string::npos)
      << file;
}

TEST_F(WeeklyReportTest, SalesAnswersWithoutANumberAreAskedAgain) {
  // A leading number is enough, so "12abc" counts as 12 and "1e2" as 100, while blanks, a lone
  // minus or a leading $ bring the question back. Zero is a valid answer.
  struct Case {
    std::vector<std::string> answers;
    std::string sales, perHour;
    std::string shownAnswer;  // window row 8 at the closing line
  } cases[] = {
      {{"250.5"}, "250.50", "25.05", "250.5"},
      {{"12abc"}, "12.00", "1.20", "12abc"},
      {{"$5", "7"}, "7.00", "0.70", "75"},  // typed over, not blanked
      {{"", "3"}, "3.00", "0.30", "3"},
      {{"   ", "abc", "-", "1e2"}, "100.00", "10.00", "1e2"},
      {{"0"}, "0.00", "0.00", "0"},
  };
  // Ten hours at a rate of 1 keep the pay roll at 10.00 and make each expected Sales/Hour a tenth
  // of the sales.
  EmployeeRecord* r = appendRecord("Deli", "Ann");
  r->baseRate = 1;
  r->regularHours = 10;
  for (const Case& c : cases) {
    // Otherwise the answer left by the case before could show in row 8.
    clearWindow();
    answer(c.answers);
    writeWeeklyReport();
    const std::string file = readFileBytes("weekly.rpt");
    EXPECT_NE(file.find(departmentTotals("10.00", c.sales, "10.00", c.perHour)), std::string::npos)
        << file;
    EXPECT_NE(file.find(storeTotals("10.00", c.sales, "10.00", c.perHour)), std::string::npos);
    // After "$5" is refused, "7" is typed over the $ and the 5 stays, hence "75", although the
    // number read is 7.
    EXPECT_EQ(windowText(8, 1, 78), padded(c.shownAnswer, 78)) << c.answers[0];
    EXPECT_EQ(console.keysLeft(), 0u);
  }
}

TEST_F(WeeklyReportTest, ThePromptBlanksThePreviousDepartmentsQuestionAndAnswer) {
  appendRecord("Bakery and Pastry", "Ann");
  appendRecord("Deli", "Bob");
  // Starting with a hidden cursor proves that the prompt itself shows it.
  hideCursor();
  console.addText("1234567890123456789\r5\rx");
  writeWeeklyReport();

  const auto& first = console.screensAtWaits().front();
  EXPECT_EQ(first[8], framed(1, "Enter sales for Bakery and Pastry department:"));
  // Both the question and the answer are shorter than the ones before them, so comparing all 78
  // columns would show any leftover of the long name or the 19 digits.
  EXPECT_EQ(windowText(7, 1, 78), padded("Enter sales for Deli department:", 78));
  EXPECT_EQ(windowText(8, 1, 78), padded("5", 78));
  EXPECT_EQ(row(23), framed(29, "Done. Press any key..."));
  // Shown for every key of both answers, hidden for the closing key.
  std::vector<bool> expected(22, true);
  // The 19 digits and Enter, then 5 and Enter, make the 22 waits with a cursor; the closing 'x' is
  // the one without.
  expected.push_back(false);
  EXPECT_EQ(console.cursorShownAtWaits(), expected);
  EXPECT_FALSE(cursorVisible());
}

}  // namespace
