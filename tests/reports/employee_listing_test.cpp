// The employee listing: whole files against text built here.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/clock.h"
#include "reports/employee_listing.h"
#include "tests/reports/report_fixture.h"
#include "text/banner.h"

namespace {

const std::string kTitle =
    "\n\nEmployee Listing generated on 05/14/26 by\n" + std::string(kBannerLine) + "\n\n";

std::string departmentHead(const std::string& name) { return "\nDepartment: " + name + "\n\n"; }

// department20 is used as given, so callers pad it to 20 characters themselves. Bob's line is
// DELI, 16 blanks to fill the field, two more blanks, then 42.
std::string recordLines(const std::string& name, const std::string& department20,
                        const std::string& payroll) {
  return "\n" + name + "\n\n" + department20 + "  " + payroll + "\n\n\n";
}

using EmployeeListingTest = ReportTest;

// Records keep their list order, and a heading is printed when the department differs, apart from
// case, from that of the record before. Deli, DELI, Meat, Deli therefore gives three headings.
TEST_F(EmployeeListingTest, ListsEveryRecordWholeUnderItsRunsDepartment) {
  // The longest name that leaves room for a closing zero in the 60-byte field.
  const std::string longName(59, 'N');
  appendRecord("Deli", longName.c_str(), "123456789");
  appendRecord("DELI", "Bob", "42");  // same run, own spelling in its line
  appendRecord("Meat", "Cy", "7");
  EmployeeRecord* last = appendRecord("Deli", "Di", "");  // Deli again: a block of its own
  // An older file full of filler shows whether the listing replaces it whole.
  writeFileBytes("employee.rpt", std::string(5000, '#'));
  console.addKeys({'x'});

  writeEmployeeListing();

  EXPECT_EQ(readFileBytes("employee.rpt"),
            kTitle + departmentHead("Deli") +
                recordLines(longName, padded("Deli", 20), "123456789") +
                recordLines("Bob", padded("DELI", 20), "42") + departmentHead("Meat") +
                recordLines("Cy", padded("Meat", 20), "7") + departmentHead("Deli") +
                recordLines("Di", padded("Deli", 20), ""));
  EXPECT_EQ(currentEmployee, last);
  EXPECT_EQ(console.keysLeft(), 0u);
  EXPECT_EQ(row(23), framed(29, "Done. Press any key..."));
}

TEST_F(EmployeeListingTest, FieldsWithoutTheirZeroArePrintedToTheFieldsEnd) {
  // As a record file may hold them: every byte of the three texts used.
  EmployeeRecord* full = appendRecord("", "", "");
  // Filling the whole array leaves no closing zero, so printing it as a C string would run on past
  // the field.
  std::memset(full->department, 'D', sizeof full->department);
  std::memset(full->name, 'N', sizeof full->name);
  std::memset(full->payrollNumber, '9', sizeof full->payrollNumber);
  EmployeeRecord* same = appendRecord("", "Bo", "1");
  // The comparison of departments has to stop at 20 bytes too; no second heading is expected.
  std::memset(same->department, 'd', sizeof same->department);  // equal but for case
  console.addKeys({'x'});

  writeEmployeeListing();

  const std::string department(20, 'D');
  EXPECT_EQ(readFileBytes("employee.rpt"),
            kTitle + departmentHead(department) +
                recordLines(std::string(60, 'N'), department, std::string(10, '9')) +
                recordLines("Bo", std::string(20, 'd'), "1"));
  EXPECT_EQ(currentEmployee, same);
}

}  // namespace
