// A manager's whole week in a real terminal, on a store whose passwords the
// password utility set: log in, unlock, add three employees, re-rate one,
// book hours past 40, plan the week's shifts with a night shift past
// midnight, write the three reports with sales typed, clear the hour fields
// and leave with Esc. The reports and the record files must hold exactly
// the expected bytes (tests/e2e/week/, with the run's date put in).
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <tuple>

#include "tests/e2e/program_start.h"
#include "tests/e2e/tmux_driver.h"
#include "tests/support/files.h"
#include "tests/support/scratch_directory.h"

namespace {

constexpr const char* kFirstPassword = "Spring26";
constexpr const char* kSecondPassword = "Ledger4";

// Today's date as the program writes it, MM/DD/YY, in the time zone tz.
std::string today(const std::string& tz) {
  ::setenv("TZ", tz.c_str(), 1);
  ::tzset();
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  localtime_r(&now, &parts);
  char text[16];
  std::strftime(text, sizeof text, "%m/%d/%y", &parts);
  return text;
}

// An expected file with every "MM/DD/YY" placeholder replaced by date.
std::string expected(const std::string& name, const std::string& date) {
  std::string bytes = readFileBytes(std::string(WEEK_FILES) + "/" + name);
  EXPECT_FALSE(bytes.empty()) << "no expected file " << name;
  for (std::size_t at = bytes.find("MM/DD/YY"); at != std::string::npos;
       at = bytes.find("MM/DD/YY", at))
    bytes.replace(at, 8, date);
  return bytes;
}

class WholeWeekEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(changePasswordsWithKz(directory.path(), {"", kFirstPassword, "", kSecondPassword}));
    // The run starts and ends on one date, so the expected dates hold.
    environment = {{"TZ", timeZoneForLocalHour(10)}};
  }

  void send(TmuxTerminal& terminal, const std::string& key, const std::string& thenShown) {
    terminal.sendKeys({key});
    ASSERT_TRUE(terminal.waitForText(thenShown)) << "after " << key << "\n" << terminal.screen();
  }
  void typeEntries(TmuxTerminal& terminal, std::initializer_list<std::string> entries) {
    for (const std::string& entry : entries) {
      terminal.sendText(entry);
      terminal.sendKeys({"Enter"});
    }
  }
  void waitUntilGone(TmuxTerminal& terminal, const std::string& text) {
    ASSERT_TRUE(terminal.waitUntil([&] {
      return terminal.screen().find(text) == std::string::npos;
    })) << text
        << "\n"
        << terminal.screen();
  }

  ScratchDirectory directory;
  Environment environment;
};

TEST_F(WholeWeekEndToEnd, AWeekFromLoginToEscWritesTheExpectedFiles) {
  auto started = startPayrotaOn(directory.path(), environment);
  TmuxTerminal& terminal = *started;
  ASSERT_TRUE(logInToMainMenu(terminal, kFirstPassword)) << terminal.screen();
  ASSERT_TRUE(terminal.waitForText("4) Save Records without Exit")) << terminal.screen();

  // Unlock, add three employees, re-rate the first of the list.
  send(terminal, "1", "1) Unlock Records");
  send(terminal, "1", "Enter password.");
  typeEntries(terminal, {kSecondPassword});
  waitUntilGone(terminal, "Enter password.");
  terminal.sendKeys({"3"});
  ASSERT_TRUE(terminal.waitUntil([&] { return terminal.cell(5, 2) == "√"; })) << terminal.screen();
  for (const auto& [department, name, rate, number] :
       {std::tuple{"Deli", "Baker, Ann", "12.5", "1001"},
        std::tuple{"Deli", "Adams, Eve", "11.75", "1002"},
        std::tuple{"Meat", "Cole, Dan", "15", "2001"}}) {
    send(terminal, "IC", "Pay Roll Number: ");
    typeEntries(terminal, {department, name, rate, number});
    waitUntilGone(terminal, "Pay Roll Number: ");
    ASSERT_TRUE(terminal.waitForText(name)) << terminal.screen();
  }
  send(terminal, "Enter", "Base Rate: ");
  typeEntries(terminal, {"13"});
  waitUntilGone(terminal, "Base Rate: ");
  ASSERT_TRUE(terminal.waitForText("13.00")) << terminal.screen();
  send(terminal, "Escape", "3) View/Edit Records");
  send(terminal, "Escape", "4) Save Records without Exit");

  // Hours: Adams 45 (5 of them overtime) with sick, vacation and other
  // hours; Baker 38.
  send(terminal, "2", "3) Clear Hour Fields");
  send(terminal, "1", "Reg hrs");
  send(terminal, "Enter", "Hours: ");
  typeEntries(terminal, {"45", "2", "1.5", "0.25"});
  waitUntilGone(terminal, "Hours: ");
  ASSERT_TRUE(terminal.waitForText("40.00    5.00")) << terminal.screen();
  terminal.sendKeys({"Down"});
  ASSERT_TRUE(terminal.waitUntil([&] { return terminal.cell(6, 2) == "√"; })) << terminal.screen();
  send(terminal, "Enter", "Hours: ");
  typeEntries(terminal, {"38", "0", "0", "0"});
  waitUntilGone(terminal, "Hours: ");
  send(terminal, "Escape", "3) Clear Hour Fields");
  send(terminal, "Escape", "4) Save Records without Exit");

  // Shifts: Adams full time, Sunday 09:00-17:00 and a night Monday
  // 22:00-02:00 typed as 22:00-26:00; Baker part time, Sunday 08:00-12:00.
  send(terminal, "3", "4) Clear Employee Schedules");
  send(terminal, "1", "F/P");
  send(terminal, "Enter", "change? (y/n)");
  terminal.sendKeys({"y"});
  terminal.sendKeys({"f"});
  send(terminal, "Enter", "Sun ");
  terminal.sendText("09001700");
  ASSERT_TRUE(terminal.waitForText("09:00-17:00")) << terminal.screen();
  terminal.sendKeys({"Down"});
  send(terminal, "Enter", "Mon ");
  terminal.sendText("22002600");
  ASSERT_TRUE(terminal.waitForText("22:00-26:00")) << terminal.screen();
  send(terminal, "Escape", "F/P");
  waitUntilGone(terminal, "Department Payroll");
  terminal.sendKeys({"Down"});
  ASSERT_TRUE(terminal.waitUntil([&] { return terminal.cell(6, 2) == "√"; })) << terminal.screen();
  send(terminal, "Enter", "change? (y/n)");
  terminal.sendKeys({"y"});
  terminal.sendKeys({"p"});
  send(terminal, "Enter", "Sun ");
  terminal.sendText("08001200");
  ASSERT_TRUE(terminal.waitForText("08:00-12:00")) << terminal.screen();
  send(terminal, "Escape", "F/P");
  waitUntilGone(terminal, "Department Payroll");
  send(terminal, "Escape", "4) Clear Employee Schedules");

  // The schedule and the employee listing, then the weekly report.
  send(terminal, "2", "Done. Press any key...");
  send(terminal, "Space", "4) Clear Employee Schedules");
  send(terminal, "3", "Done. Press any key...");
  send(terminal, "Space", "4) Clear Employee Schedules");
  send(terminal, "Escape", "4) Save Records without Exit");
  send(terminal, "2", "3) Clear Hour Fields");
  send(terminal, "2", "Enter sales for Deli department:");
  typeEntries(terminal, {"1200"});
  ASSERT_TRUE(terminal.waitForText("Enter sales for Meat department:")) << terminal.screen();
  typeEntries(terminal, {"800.50"});
  send(terminal, "Space", "3) Clear Hour Fields");
  ASSERT_TRUE(fileExists(directory.file("weekly.rpt")));

  // The next week starts: hours cleared, then Esc saves and ends.
  send(terminal, "3", "Are you sure?");
  terminal.sendKeys({"y"});
  waitUntilGone(terminal, "Are you sure?");
  send(terminal, "Escape", "4) Save Records without Exit");
  terminal.sendKeys({"Escape"});
  ASSERT_EQ(terminal.waitForExit(), 0) << terminal.screen();

  const std::string date = today(environment.front().second);
  for (const char* name : {"weekly.rpt", "schedule.rpt", "employee.rpt"})
    EXPECT_EQ(readFileBytes(directory.file(name)), expected(name, date)) << name;
  for (const char* name : {"employee.dat", "depart.dat"})
    EXPECT_EQ(readFileBytes(directory.file(name)), expected(name, date)) << name;
}

}  // namespace
