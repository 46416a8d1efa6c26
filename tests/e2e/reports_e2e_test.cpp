// The three reports in a real terminal: generated through the menus from a
// small employee.dat, the sales typed at the prompt, the files read back.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "tests/e2e/program_start.h"
#include "tests/e2e/tmux_driver.h"
#include "tests/support/files.h"
#include "tests/support/scratch_directory.h"
#include "text/banner.h"

namespace {

// Writes the float's bits lowest byte first, whatever the byte order of the host. 40.0 has the
// bits 0x42200000 and becomes the bytes 00 00 20 42.
void putFloat(std::string& record, std::size_t offset, float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  for (int i = 0; i < 4; ++i) record[offset + i] = static_cast<char>(bits >> (8 * i));
}

// One 190-byte employee record: hours, rate and one shift on day.
std::string employeeRecord(const std::string& department, const std::string& name,
                           const std::string& payroll, float rate, float regular, float overtime,
                           float sick, int day, int startHour, int startMinute, int endHour,
                           int endMinute) {
  // Bytes 110 to 117, between the sick hours and the rate, stay zero; the weekly report is
  // expected to show 0.00 for vac and other.
  std::string r(190, '\0');
  r.replace(8, department.size(), department);
  r.replace(28, name.size(), name);
  r.replace(88, payroll.size(), payroll);
  putFloat(r, 98, regular);
  putFloat(r, 102, overtime);
  putFloat(r, 106, sick);
  putFloat(r, 118, rate);
  r[122] = 'F';
  const int values[] = {startHour, startMinute, endHour, endMinute};
  // Day 0 is Sunday, with 8 bytes a day and 2 a value. Ann's shift on day 1 puts 9, 0, 17 and 30
  // at offsets 142, 144, 146 and 148. Only the low byte is set, which is enough for hours and
  // minutes.
  for (int i = 0; i < 4; ++i) r[134 + 8 * day + 2 * i] = static_cast<char>(values[i]);
  return r;
}

std::string spaces(int count) { return std::string(count, ' '); }

// The text must not be longer than width: the difference is unsigned and would wrap around to a
// huge count.
std::string padded(const std::string& text, std::size_t width) {
  return text + std::string(width - text.size(), ' ');
}

// UTC matches the TZ the test gives the program, so both sides name the same day wherever the test
// runs.
std::string utcDate(std::time_t t) {
  char text[16];
  std::strftime(text, sizeof text, "%m/%d/%y", std::gmtime(&t));
  return text;
}

std::string title(const std::string& report, const std::string& date) {
  return "\n\n" + report + " generated on " + date + " by\n" + kBannerLine + "\n\n";
}

std::string weeklyBody() {
  // Overtime counts one and a half times: Ann's wages are 40 x 10 + 5 x 10 x 1.5 = 475. Her 8 sick
  // hours are shown but neither paid nor counted, so the hours are 45 and the sales per hour
  // 250.50 / 45 = 5.57. Bob has 20 x 12.50 = 250 and 100 / 20 = 5.00. The totals are 725 and
  // 350.50 / 65 = 5.39.
  const std::string head = "Employee" + spaces(27) + "rate" + spaces(3) + "reg" + spaces(4) + "ot" +
                           spaces(5) + "sick" + spaces(3) + "vac" + spaces(4) + "other\n\n";
  return "\nDepartment: Deli\n\n" + head + padded("Ann", 32) +
         "  $10.00  40.00  5.00   8.00   0.00   0.00   \n" + "Pay Roll #" + padded("A1", 10) +
         spaces(7) + "Wages: $475.00\n\n" + "\nDepartmental Totals:   Pay Roll  : $475.00\n" +
         spaces(23) + "Sales     : $250.50\n" + spaces(23) + "Hours     :  45.00\n" + spaces(23) +
         "Sales/Hour: $5.57\n\n" + "\nDepartment: Meat\n\n" + head + padded("Bob", 32) +
         "  $12.50  20.00  0.00   0.00   0.00   0.00   \n" + "Pay Roll #" + padded("B2", 10) +
         spaces(7) + "Wages: $250.00\n\n" + "\nDepartmental Totals:   Pay Roll  : $250.00\n" +
         spaces(23) + "Sales     : $100.00\n" + spaces(23) + "Hours     :  20.00\n" + spaces(23) +
         "Sales/Hour: $5.00\n\n" + "\nTotal Pay Roll  : $725.00\n" + "Total Sales     : $350.50\n" +
         "Total Hours     :  65.00\n" + "Total Sales/Hour: $5.39\n\n";
}

std::string scheduleBody() {
  // A name takes two rows, the starts with a dash and the ends below them, and a day without a
  // shift shows 00:00 in both. Ann's 09:00 to 17:30 makes 8.5 hours and Bob's 08:15 to 12:45 makes
  // 4.5, with no break taken off; the store's total is 13.0.
  std::string head = "Employee" + spaces(18);
  for (const char* day : {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"})
    head += std::string(day) + spaces(4);
  head += "Total\n";
  return "\nDepartment: Deli\n\n" + head + padded("Ann", 24) + "  00:00- 09:00- 00:00- 00:00- " +
         "00:00- 00:00- 00:00- 08.5\n" + spaces(27) +
         "00:00  17:30  00:00  00:00  00:00  00:00  00:00  \n\n" + spaces(45) +
         "Total Hours for Department: 0008.5\n" + "\nDepartment: Meat\n\n" + head +
         padded("Bob", 24) + "  08:15- 00:00- 00:00- 00:00- 00:00- 00:00- 00:00- 04.5\n" +
         spaces(27) + "12:45  00:00  00:00  00:00  00:00  00:00  00:00  \n\n" + spaces(45) +
         "Total Hours for Department: 0004.5\n" + spaces(50) + "Total Hours for Store: 0013.0\n";
}

std::string listingBody() {
  return "\nDepartment: Deli\n\n\nAnn\n\n" + padded("Deli", 20) + "  A1\n\n\n" +
         "\nDepartment: Meat\n\n\nBob\n\n" + padded("Meat", 20) + "  B2\n\n\n";
}

// The report file as written on the day before or after the run.
void expectReport(const std::string& path, const std::string& report, const std::string& body,
                  std::time_t before, std::time_t after) {
  const std::string file = readFileBytes(path);
  // The two dates differ only when midnight passes during the run, and then either may be in the
  // file. Otherwise the second comparison repeats the first and is there to print the difference.
  if (file == title(report, utcDate(after)) + body) return;
  EXPECT_EQ(file, title(report, utcDate(before)) + body);
}

TEST(ReportsE2eTest, AllThreeReportsAreWrittenThroughTheMenus) {
  ScratchDirectory data;
  const std::string records =
      employeeRecord("Deli", "Ann", "A1", 10, 40, 5, 8, 1, 9, 0, 17, 30) +
      employeeRecord("Meat", "Bob", "B2", 12.5f, 20, 0, 0, 0, 8, 15, 12, 45);
  writeFileBytes(data.file("employee.dat"), records);

  // Taken before the program starts, so no report can carry an earlier date.
  const std::time_t before = std::time(nullptr);
  auto started = startPayrota(data.path(), {{"TZ", "UTC0"}});
  TmuxTerminal& terminal = *started;
  ASSERT_TRUE(logInToMainMenu(terminal)) << terminal.screen();

  // Weekly report: Hours and Payroll, 2; one sales question per department.
  terminal.sendKeys({"2"});
  ASSERT_TRUE(terminal.waitForText("3) Clear Hour Fields")) << terminal.screen();
  terminal.sendKeys({"2"});
  ASSERT_TRUE(terminal.waitForText("Enter sales for Deli department:")) << terminal.screen();
  EXPECT_EQ(terminal.textAt(9, 2, 32), "Enter sales for Deli department:");
  // Polled, because the cursor may be switched on a moment after the question's text appears.
  EXPECT_TRUE(terminal.waitUntil([&] { return terminal.cursorShown(); })) << "shown to type";
  terminal.sendText("250.5");
  terminal.sendKeys({"Enter"});
  ASSERT_TRUE(terminal.waitForText("Enter sales for Meat department:")) << terminal.screen();
  EXPECT_EQ(terminal.textAt(10, 2, 6), "      ") << "the answer line was blanked";
  // Not a number the prompt accepts: the Meat question has to stay open, so that the 100 typed
  // next becomes its answer. The report then shows sales of $100.00 for Meat.
  terminal.sendText("$5");
  terminal.sendKeys({"Enter"});
  terminal.sendText("100");
  terminal.sendKeys({"Enter"});
  ASSERT_TRUE(terminal.waitForText("Done. Press any key...")) << terminal.screen();
  EXPECT_EQ(terminal.textAt(23, 30, 22), "Done. Press any key...");
  EXPECT_EQ(terminal.textAt(4, 30, 22), "Generate Weekly Report");
  // The blank after 100 matters: left over from the first answer, 250.5, the line would read
  // 100.5.
  EXPECT_EQ(terminal.textAt(10, 2, 4), "100 ");
  EXPECT_TRUE(terminal.waitUntil([&] { return !terminal.cursorShown(); })) << "hidden again";
  // Read while the program still waits for a key, so the report has to be complete on disk by the
  // time "Done" shows.
  expectReport(data.file("weekly.rpt"), "Weekly Report", weeklyBody(), before, std::time(nullptr));
  terminal.sendKeys({"Space"});
  ASSERT_TRUE(terminal.waitForText("3) Clear Hour Fields")) << terminal.screen();
  terminal.sendKeys({"Escape"});
  ASSERT_TRUE(terminal.waitForText("4) Save Records without Exit")) << terminal.screen();

  // Schedule and employee listing: Scheduler, 2 and 3.
  terminal.sendKeys({"3"});
  ASSERT_TRUE(terminal.waitForText("4) Clear Employee Schedules")) << terminal.screen();
  // This report asks nothing, so the next text to wait for is already the closing one.
  terminal.sendKeys({"2"});
  ASSERT_TRUE(terminal.waitForText("Done. Press any key...")) << terminal.screen();
  EXPECT_EQ(terminal.textAt(7, 3, 36), "Creating text file `schedule.rpt'...");
  expectReport(data.file("schedule.rpt"), "Weekly Schedule", scheduleBody(), before,
               std::time(nullptr));
  terminal.sendKeys({"Space"});
  ASSERT_TRUE(terminal.waitForText("4) Clear Employee Schedules")) << terminal.screen();
  terminal.sendKeys({"3"});
  ASSERT_TRUE(terminal.waitForText("Done. Press any key...")) << terminal.screen();
  EXPECT_EQ(terminal.textAt(7, 3, 36), "Creating text file `employee.rpt'...");
  expectReport(data.file("employee.rpt"), "Employee Listing", listingBody(), before,
               std::time(nullptr));
  terminal.sendKeys({"Space"});
  ASSERT_TRUE(terminal.waitForText("4) Clear Employee Schedules")) << terminal.screen();
  terminal.sendKeys({"Escape"});
  ASSERT_TRUE(terminal.waitForText("4) Save Records without Exit")) << terminal.screen();
  terminal.sendKeys({"Escape"});
  EXPECT_EQ(terminal.waitForExit(), 0) << terminal.screen();
  // Compared after the program has ended, so anything it writes on leaving is covered as well.
  EXPECT_EQ(readFileBytes(data.file("employee.dat")), records) << "the reports change no record";
}

// A locale whose decimal mark is a comma changes neither what is read from
// a typed number nor how the reports write numbers.
TEST(ReportsEndToEnd, ACommaLocaleKeepsTheDecimalPoint) {
  ScratchDirectory data;
  // The locale is built inside the scratch directory and found through LOCPATH, so the machine
  // need not have it installed and nothing is left behind.
  const std::string locales = data.file("locales");
  const std::string build = "mkdir -p " + shellQuoted(locales) +
                            " && localedef -i de_DE -f UTF-8 " +
                            shellQuoted(locales + "/de_DE.UTF-8") + " >/dev/null 2>&1";
  // Any failure, such as a missing localedef or de_DE source, skips the test, as it says nothing
  // about the reports.
  if (std::system(build.c_str()) != 0) GTEST_SKIP() << "no de_DE locale can be built here";
  // A single department means a single sales question. Without overtime the wages are 40 x 10 =
  // 400.
  writeFileBytes(data.file("employee.dat"),
                 employeeRecord("Deli", "Ann", "A1", 10, 40, 0, 0, 1, 9, 0, 17, 30));

  // No TZ is set here, because only amounts are looked up in the report and not its date.
  auto started = startPayrota(data.path(), {{"LOCPATH", locales}, {"LANG", "de_DE.UTF-8"}});
  TmuxTerminal& terminal = *started;
  ASSERT_TRUE(logInToMainMenu(terminal)) << terminal.screen();
  terminal.sendKeys({"2"});
  ASSERT_TRUE(terminal.waitForText("3) Clear Hour Fields")) << terminal.screen();
  terminal.sendKeys({"2"});
  ASSERT_TRUE(terminal.waitForText("Enter sales for Deli department:")) << terminal.screen();
  // Read by the locale's rules, the number would end at the point and give 250.
  terminal.sendText("250.5");
  terminal.sendKeys({"Enter"});
  ASSERT_TRUE(terminal.waitForText("Done. Press any key...")) << terminal.screen();
  const std::string report = readFileBytes(data.file("weekly.rpt"));
  EXPECT_NE(report.find("Wages: $400.00\n"), std::string::npos) << report;
  // Checks both directions at once: the .50 is there only if the typed fraction was read, and the
  // point only if the number was not written as 250,50.
  EXPECT_NE(report.find("Sales     : $250.50\n"), std::string::npos) << report;
  terminal.sendKeys({"Space"});
  ASSERT_TRUE(terminal.waitForText("3) Clear Hour Fields")) << terminal.screen();
  terminal.sendKeys({"Escape"});
  ASSERT_TRUE(terminal.waitForText("Main Menu")) << terminal.screen();
  terminal.sendKeys({"Escape"});
  EXPECT_EQ(terminal.waitForExit(), 0);
}

}  // namespace
