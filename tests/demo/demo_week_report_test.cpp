// The demo store's week through the weekly report, with the sales the
// README tells the user to type: every department's pay roll must be a
// share of its sales that a real store could have.
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "console/keys.h"
#include "reports/weekly_report.h"
#include "tests/reports/report_fixture.h"
#include "tools/demo_week.h"

namespace {

// The amount stays text, so that it can be typed into the report's question exactly as the README
// has it.
struct DepartmentSales {
  std::string department;
  std::string sales;
};

std::vector<std::string> readmeLines() {
  std::istringstream readme(readFileBytes(PAYROTA_README));
  std::vector<std::string> lines;
  for (std::string line; std::getline(readme, line);) lines.push_back(line);
  return lines;
}

// The README's indented line "    Bakery 4250.00, Deli 6120.50, ...": the
// departments in the order the report asks for them, with their sales.
std::vector<DepartmentSales> readmeSales() {
  // Four spaces, then at least two pairs of a one-word capitalised name and an amount with two
  // decimals. The whole line has to match, so running text that mentions an amount is passed over.
  const std::regex salesLine(
      R"(    [A-Z][a-z]+ [0-9]+\.[0-9]{2}(, [A-Z][a-z]+ [0-9]+\.[0-9]{2})+)");
  const std::regex pair(R"(([A-Z][a-z]+) ([0-9]+\.[0-9]{2}))");
  std::vector<DepartmentSales> sales;
  for (const std::string& line : readmeLines()) {
    if (!std::regex_match(line, salesLine)) continue;
    EXPECT_TRUE(sales.empty()) << "a second sales line in the README: " << line;
    // Walks through the pairs in the line: "    Bakery 4250.00, Deli 6120.50" gives Bakery with
    // 4250.00, then Deli with 6120.50.
    for (std::sregex_iterator it(line.begin(), line.end(), pair), end; it != end; ++it)
      sales.push_back({(*it)[1], (*it)[2]});
  }
  return sales;
}

// One department's totals as weekly.rpt prints them.
struct DepartmentTotals {
  // Kept as printed, so a comparison covers the decimals too: "184.00" and "184" would differ.
  std::string department, payroll, sales, hours, perHour;
};

std::vector<DepartmentTotals> reportedDepartments(const std::string& report) {
  // The lazy [\s\S]*? runs across line feeds and stops at the nearest totals after the
  // department's heading. A greedy one would run on to the last totals in the report and join all
  // departments into one match.
  const std::regex block(
      R"(\nDepartment: ([^\n]*)\n[\s\S]*?Departmental Totals:   Pay Roll  : \$([-0-9.]+)\n)"
      R"( +Sales     : \$([-0-9.]+)\n +Hours     :  ([-0-9.]+)\n +Sales/Hour: \$([-0-9.]+)\n)");
  std::vector<DepartmentTotals> departments;
  for (std::sregex_iterator it(report.begin(), report.end(), block), end; it != end; ++it)
    departments.push_back({(*it)[1], (*it)[2], (*it)[3], (*it)[4], (*it)[5]});
  return departments;
}

// The README's table rows "    Bakery   $2868.98   $21480.00   184.00   $116.74".
std::vector<DepartmentTotals> readmeTable() {
  // The columns are pay roll, sales, hours and sales per hour, in the order of the struct's
  // fields; only the hours have no dollar sign. In the row above, 21480.00 / 184.00 gives the
  // 116.74 at its end.
  const std::regex row(R"(    ([A-Z][a-z]+) +\$([0-9.]+) +\$([0-9.]+) +([0-9.]+) +\$([0-9.]+))");
  std::vector<DepartmentTotals> rows;
  std::smatch m;
  for (const std::string& line : readmeLines())
    if (std::regex_match(line, m, row)) rows.push_back({m[1], m[2], m[3], m[4], m[5]});
  return rows;
}

std::vector<std::string> readmeStoreTotals() {
  std::vector<std::string> totals;
  // rfind with position 0 only tests the start of the line. Cutting the four spaces of indentation
  // leaves the line as the report is expected to print it.
  for (const std::string& line : readmeLines())
    if (line.rfind("    Total ", 0) == 0) totals.push_back(line.substr(4));
  return totals;
}

class DemoWeekReportTest : public ReportTest {
 protected:
  // weekly.rpt of the demo week with the README's sales typed in.
  std::string demoReport() {
    const std::vector<DepartmentSales> sales = readmeSales();
    EXPECT_EQ(sales.size(), 5u) << "the README's line of the demo store's sales";
    EXPECT_TRUE(buildDemoWeek());
    // The answers are queued before the report runs, since it takes its keys from the script: an
    // amount and Enter for each department, in the README's order.
    for (const DepartmentSales& s : sales) {
      console.addText(s.sales);
      console.addKeys({key::kEnter});
    }
    console.addKeys({'x'});
    writeWeeklyReport();
    // Keys left over mean that fewer questions were asked than there are figures. A question too
    // many would find the script empty, where nextKey throws ScriptExhausted.
    EXPECT_EQ(console.keysLeft(), 0u) << "one sales question per README figure";
    return readFileBytes("weekly.rpt");
  }
};

TEST_F(DemoWeekReportTest, EveryDepartmentsPayRollIsEightToTwentyPercentOfTheReadmesSales) {
  const std::vector<DepartmentSales> sales = readmeSales();
  const std::vector<DepartmentTotals> reported = reportedDepartments(demoReport());
  // Stops here if the counts differ, because the loop uses one index for both lists.
  ASSERT_EQ(reported.size(), sales.size());
  for (std::size_t i = 0; i < reported.size(); ++i) {
    const DepartmentTotals& d = reported[i];
    EXPECT_EQ(d.department, sales[i].department) << "the README names the departments in order";
    // Compared as numbers, so the report may print an amount in another form than it was typed in.
    EXPECT_EQ(std::atof(d.sales.c_str()), std::atof(sales[i].sales.c_str())) << d.department;
    // With the README row quoted above, 2868.98 / 21480.00 is about 0.134, within the limits of
    // 0.08 and 0.20.
    const double share = std::atof(d.payroll.c_str()) / std::atof(d.sales.c_str());
    EXPECT_GE(share, 0.08) << d.department << ": pay roll " << d.payroll << ", sales " << d.sales;
    EXPECT_LE(share, 0.20) << d.department << ": pay roll " << d.payroll << ", sales " << d.sales;
  }
}

TEST_F(DemoWeekReportTest, TheReadmesFiguresAreThoseTheReportPrints) {
  const std::string report = demoReport();
  const std::vector<DepartmentTotals> reported = reportedDepartments(report);
  const std::vector<DepartmentTotals> table = readmeTable();
  ASSERT_EQ(table.size(), reported.size()) << "one README table row per department";
  for (std::size_t i = 0; i < table.size(); ++i) {
    const DepartmentTotals &r = reported[i], &t = table[i];
    EXPECT_EQ(t.department, r.department);
    EXPECT_EQ(t.payroll, r.payroll) << r.department;
    EXPECT_EQ(t.sales, r.sales) << r.department;
    EXPECT_EQ(t.hours, r.hours) << r.department;
    EXPECT_EQ(t.perHour, r.perHour) << r.department;
  }
  const std::vector<std::string> totals = readmeStoreTotals();
  ASSERT_EQ(totals.size(), 4u) << "the README's store totals";
  // The line feeds on both sides make this a match of a whole line, so extra indentation or text
  // after the total fails.
  for (const std::string& line : totals)
    EXPECT_NE(report.find("\n" + line + "\n"), std::string::npos) << line;
}

}  // namespace
