// The schedule editor in a real terminal: open it from the schedule list,
// take full time, plan Monday 09:00-17:30, see the panel and the list, and
// find the department's hours and payroll in the saved "depart.dat".
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "tests/e2e/program_start.h"
#include "tests/e2e/tmux_driver.h"
#include "tests/support/files.h"
#include "tests/support/scratch_directory.h"

namespace {

// Little-endian bytes of the 32-bit floats used here.
const std::string kTen("\x00\x00\x20\x41", 4);
const std::string kFour("\x00\x00\x80\x40", 4);
const std::string kEightAndAHalf("\x00\x00\x08\x41", 4);
const std::string kFifty("\x00\x00\x48\x42", 4);
const std::string kEightyFive("\x00\x00\xaa\x42", 4);

// A 190-byte employee never scheduled: employment 0, no shifts.
std::string employeeRecord(const std::string& department, const std::string& name) {
  std::string r(190, '\0');
  r.replace(8, department.size(), department);
  r.replace(28, name.size(), name);
  r.replace(118, 4, kTen);  // base rate 10.00
  return r;
}

// A 60-byte department record with a payroll and Sunday's hours.
std::string departmentRecord(const std::string& name, const std::string& payroll,
                             const std::string& sunday) {
  std::string r(60, '\0');
  r.replace(0, name.size(), name);
  r.replace(20, 4, payroll);
  r.replace(24, 4, sunday);
  return r;
}

// Today's date as MM/DD/YY under the POSIX time zone zone.
std::string dateIn(const std::string& zone) {
  const char* previous = std::getenv("TZ");
  const std::string saved = previous ? previous : "";
  setenv("TZ", zone.c_str(), 1);
  tzset();
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  localtime_r(&now, &parts);
  char text[16];
  std::strftime(text, sizeof text, "%m/%d/%y", &parts);
  if (previous)
    setenv("TZ", saved.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
  return text;
}

TEST(ScheduleE2eTest, PlannedShiftReachesTheListAndTheDepartmentFile) {
  ScratchDirectory data;
  writeFileBytes(data.file("employee.dat"), employeeRecord("Deli", "Ann"));
  writeFileBytes(data.file("depart.dat"), departmentRecord("Meat", kFifty, kFour));

  // Local time about half past noon, so the date cannot change during the run.
  const std::string zone = timeZoneForLocalHour(12);
  auto started = startPayrota(data.path(), {{"TZ", zone}});
  TmuxTerminal& terminal = *started;
  ASSERT_TRUE(logInToMainMenu(terminal)) << terminal.screen();
  terminal.sendKeys({"3"});
  ASSERT_TRUE(terminal.waitForText("1) Employee Schedules")) << terminal.screen();
  terminal.sendKeys({"1"});
  ASSERT_TRUE(terminal.waitUntil([&] { return terminal.cell(5, 2) == "√"; })) << terminal.screen();

  terminal.sendKeys({"Enter"});
  ASSERT_TRUE(terminal.waitForText("change? (y/n)")) << terminal.screen();
  EXPECT_EQ(terminal.textAt(16, 3, 16), "Department: Deli") << terminal.screen();
  EXPECT_EQ(terminal.textAt(17, 3, 13), "Employee: Ann") << terminal.screen();
  EXPECT_EQ(terminal.textAt(17, 51, 23), "Mon 00:00-00:00   000.0") << terminal.screen();
  terminal.sendKeys({"y"});
  ASSERT_TRUE(terminal.waitUntil([&] {
    return terminal.screen().find("change? (y/n)") == std::string::npos;
  })) << terminal.screen();
  terminal.sendKeys({"f"});
  ASSERT_TRUE(terminal.waitUntil([&] { return terminal.cell(16, 50) == "√"; }))
      << terminal.screen();
  EXPECT_EQ(terminal.cell(18, 8), "F");
  terminal.sendKeys({"Down"});
  ASSERT_TRUE(terminal.waitUntil([&] { return terminal.cell(17, 50) == "√"; }))
      << terminal.screen();
  EXPECT_EQ(terminal.cell(16, 50), " ");
  terminal.sendKeys({"Enter"});
  terminal.sendText("09001730");
  ASSERT_TRUE(terminal.waitUntil([&] { return terminal.textAt(17, 69, 5) == "008.5"; }))
      << terminal.screen();
  EXPECT_EQ(terminal.textAt(17, 50, 24), "√Mon 09:00-17:30   008.5") << terminal.screen();
  // The totals are Deli's; Meat's Sunday hours are not among them.
  EXPECT_EQ(terminal.textAt(16, 51, 23), "Sun 00:00-00:00   000.0") << terminal.screen();
  EXPECT_EQ(terminal.textAt(19, 3, 26), "Department Payroll: $85.00") << terminal.screen();
  EXPECT_EQ(terminal.textAt(23, 68, 6), "0008.5") << terminal.screen();

  const std::string today = dateIn(zone);
  terminal.sendKeys({"Escape"});
  ASSERT_TRUE(terminal.waitUntil([&] { return terminal.textAt(5, 58, 1) == "F"; }))
      << terminal.screen();
  EXPECT_EQ(terminal.textAt(5, 2, 5), "√Deli") << terminal.screen();
  EXPECT_EQ(terminal.textAt(5, 26, 3), "Ann") << terminal.screen();
  EXPECT_EQ(terminal.textAt(5, 70, 8), today) << terminal.screen();
  EXPECT_EQ(terminal.rowText(17),
            "║                                                                              ║");

  terminal.sendKeys({"Escape"});
  ASSERT_TRUE(terminal.waitForText("4) Clear Employee Schedules")) << terminal.screen();
  terminal.sendKeys({"Escape"});
  ASSERT_TRUE(terminal.waitForText("1) Employee Statistics")) << terminal.screen();
  terminal.sendKeys({"Escape"});
  ASSERT_EQ(terminal.waitForExit(), 0) << terminal.screen();

  // Meat kept as it was; Deli appended with Monday's 8.5 hours at 10.00.
  const std::string departments = readFileBytes(data.file("depart.dat"));
  ASSERT_EQ(departments.size(), 120u);
  EXPECT_EQ(departments.substr(0, 60), departmentRecord("Meat", kFifty, kFour));
  EXPECT_EQ(departments.substr(60, 5), std::string("Deli\0", 5));
  EXPECT_EQ(departments.substr(60 + 20, 4), kEightyFive);
  EXPECT_EQ(departments.substr(60 + 24, 4), std::string(4, '\0'));
  EXPECT_EQ(departments.substr(60 + 28, 4), kEightAndAHalf);
  EXPECT_EQ(departments.substr(60 + 32, 20), std::string(20, '\0'));

  const std::string employees = readFileBytes(data.file("employee.dat"));
  ASSERT_EQ(employees.size(), 190u);
  EXPECT_EQ(employees[122], 'F');
  EXPECT_EQ(employees.substr(123, 9), today + '\0');
  EXPECT_EQ(employees.substr(134 + 8, 8), std::string("\x09\x00\x00\x00\x11\x00\x1e\x00", 8));
}

}  // namespace
