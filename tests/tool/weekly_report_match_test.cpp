// The hours export against weekly.rpt on generated stores: every wage, pay
// roll and hours total the report prints equals the export's to the cent.
// The stores have rates and hours with awkward fractions, overtime from
// repeated bookings, departments that differ only in letter case and, in
// some, departments split into several runs.
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "console/keys.h"
#include "reports/weekly_report.h"
#include "store/compare_no_case.h"
#include "store/payroll.h"
#include "tests/tool/tool_fixture.h"

namespace {

// What weekly.rpt prints, in its order.
struct WeeklyFigures {
  std::vector<std::vector<std::string>> employees;  // rate, reg, ot, sick, vac, other, wages
  std::vector<std::pair<std::string, std::string>> departments;  // pay roll, hours
  std::pair<std::string, std::string> store;
};

std::string trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string after(const std::string& line, const std::string& label) {
  return line.substr(line.find(label) + label.size());
}

WeeklyFigures readWeeklyReport(const std::string& text) {
  WeeklyFigures figures;
  std::istringstream lines(text);
  std::string line, amounts;
  while (std::getline(lines, line)) {
    if (line.size() > 35 && line.compare(32, 3, "  $") == 0) {
      amounts = line;
    } else if (line.rfind("Pay Roll #", 0) == 0) {
      std::vector<std::string> row;
      for (int i = 0; i < 6; ++i) row.push_back(trimmed(amounts.substr(35 + 7 * i, 7)));
      row.push_back(after(line, "Wages: $"));
      figures.employees.push_back(row);
    } else if (line.rfind("Departmental Totals:", 0) == 0) {
      figures.departments.push_back({after(line, "Pay Roll  : $"), ""});
    } else if (line.rfind(std::string(23, ' ') + "Hours     :  ", 0) == 0) {
      figures.departments.back().second = after(line, "Hours     :  ");
    } else if (line.rfind("Total Pay Roll  : $", 0) == 0) {
      figures.store.first = after(line, "$");
    } else if (line.rfind("Total Hours     :  ", 0) == 0) {
      figures.store.second = after(line, ":  ");
    }
  }
  return figures;
}

// Hours with a quarter, a tenth or a third of an hour in them.
float someHours(std::mt19937& random, int most) {
  static const float kFractions[] = {0, 0.25f, 0.1f, 0.3333f, 0.75f, 0.9f};
  return static_cast<float>(random() % most) + kFractions[random() % 6];
}

class WeeklyReportMatchTest : public ToolTest, public ::testing::WithParamInterface<unsigned> {
 protected:
  // A store of one to 150 employees, whose pay roll totals are large
  // enough for a float's rounding to show in the cents. The list is in
  // order for even seeds; for odd ones every tenth employee is put at its
  // end, out of order, so that departments come in several runs.
  void generateStore(unsigned seed) {
    std::mt19937 random(seed);
    static const char* kDepartments[] = {"Deli",    "DELI",    "Bakery",
                                         "Produce", "Caf\x82", "Meat & Fish"};
    const int count = 1 + static_cast<int>(random() % 150);
    for (int i = 0; i < count; ++i) {
      const char* department = kDepartments[random() % 6];
      const std::string name = "Employee, No. " + std::to_string(random() % 1000);
      const float rate = static_cast<float>(5 + random() % 30);
      EmployeeRecord* e = makeEmployee(department, name, std::to_string(1000 + i),
                                       rate + static_cast<float>(random() % 1000) / 1000);
      for (int booking = random() % 10; booking > 0; --booking)
        bookHours(*e, {someHours(random, 12), someHours(random, 3), someHours(random, 2),
                       someHours(random, 2)});
      if (seed % 2 == 0 || i % 10 != 9) {
        linkEmployeeInOrder(e);
      } else {
        while (currentEmployee && currentEmployee->next) currentEmployee = currentEmployee->next;
        appendEmployee(e);
      }
    }
    save();
  }

  // Runs the weekly report with a sales figure for each department run.
  void writeReport(unsigned seed) {
    std::mt19937 random(seed);
    rewindEmployees();
    const EmployeeRecord* runStart = nullptr;
    for (const EmployeeRecord* e = currentEmployee; e; e = e->next) {
      if (runStart && compareNoCase(runStart->department, e->department) == 0) continue;
      runStart = e;
      console.addText(std::to_string(random() % 100000) + "." + std::to_string(random() % 100));
      console.addKeys({key::kEnter});
    }
    console.addKeys({'x'});
    writeWeeklyReport();
  }
};

TEST_P(WeeklyReportMatchTest, WagesAndTotalsEqualTheWeeklyReport) {
  generateStore(GetParam());
  writeReport(GetParam());
  const WeeklyFigures report = readWeeklyReport(readFileBytes("weekly.rpt"));
  ASSERT_EQ(report.employees.size(), static_cast<std::size_t>(employeeCount));

  const ToolRun run = tool({"export", "hours", "--totals"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::vector<std::string>> rows = parseCsv(run.out);
  std::size_t employee = 0, department = 0;
  for (std::size_t i = 1; i < rows.size(); ++i) {
    const std::vector<std::string>& row = rows[i];
    ASSERT_EQ(row.size(), 12u);
    if (row[0] == "employee") {
      ASSERT_LT(employee, report.employees.size());
      const std::vector<std::string> exported{row[4], row[5], row[6], row[7],
                                              row[8], row[9], row[11]};
      EXPECT_EQ(exported, report.employees[employee]) << "employee " << employee;
      ++employee;
    } else if (row[0] == "department") {
      ASSERT_LT(department, report.departments.size());
      EXPECT_EQ(std::make_pair(row[11], row[10]), report.departments[department])
          << "department " << department;
      ++department;
    } else {
      EXPECT_EQ(row[0], "store");
      EXPECT_EQ(i, rows.size() - 1);
      EXPECT_EQ(std::make_pair(row[11], row[10]), report.store);
    }
  }
  EXPECT_EQ(employee, report.employees.size());
  EXPECT_EQ(department, report.departments.size());
}

INSTANTIATE_TEST_SUITE_P(GeneratedStores, WeeklyReportMatchTest, ::testing::Range(1u, 17u));

}  // namespace
