// The list screens in a real terminal, on a store whose two passwords the
// password utility set: log in, unlock the records, add two employees
// through the statistics list, see them in order, book hours for one of
// them and see the totals in the hours list.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/program_start.h"
#include "tests/e2e/tmux_driver.h"
#include "tests/support/files.h"
#include "tests/support/scratch_directory.h"

namespace {

constexpr const char* kFirstPassword = "Opal7";
constexpr const char* kSecondPassword = "Vault9";

class ScreensEndToEnd : public ::testing::Test {
 protected:
  // The store's passwords as the password utility sets them.
  void SetUp() override {
    ASSERT_TRUE(changePasswordsWithKz(directory.path(), {"", kFirstPassword, "", kSecondPassword}));
  }

  void addEmployee(TmuxTerminal& terminal, const std::string& department, const std::string& name,
                   const std::string& rate, const std::string& payroll) {
    terminal.sendKeys({"IC"});
    ASSERT_TRUE(terminal.waitForText("Pay Roll Number: ")) << terminal.screen();
    for (const std::string& entry : {department, name, rate, payroll}) {
      terminal.sendText(entry);
      terminal.sendKeys({"Enter"});
    }
    ASSERT_TRUE(terminal.waitUntil([&] {
      return terminal.screen().find("Pay Roll Number: ") == std::string::npos &&
             terminal.screen().find(name) != std::string::npos;
    })) << terminal.screen();
  }

  // Esc, then waits for the screen it leads to.
  static void escapeTo(TmuxTerminal& terminal, const std::string& text) {
    terminal.sendKeys({"Escape"});
    ASSERT_TRUE(terminal.waitForText(text)) << terminal.screen();
  }

  ScratchDirectory directory;
};

TEST_F(ScreensEndToEnd, AddedEmployeesAreListedInOrderAndTakeBookedHours) {
  auto started = startPayrotaOn(directory.path());
  TmuxTerminal& terminal = *started;
  ASSERT_TRUE(logInToMainMenu(terminal, kFirstPassword)) << terminal.screen();

  // Unlock with the second password, then open the statistics list.
  ASSERT_TRUE(unlockRecords(terminal, kSecondPassword)) << terminal.screen();
  terminal.sendKeys({"3"});
  ASSERT_TRUE(terminal.waitUntil([&] { return terminal.cell(5, 2) == "√"; })) << terminal.screen();

  addEmployee(terminal, "MEAT", "Jones", "7.5", "A100");
  addEmployee(terminal, "Bakery", "Adams", "12", "B7");
  EXPECT_EQ(terminal.textAt(5, 2, 72),
            "√Bakery                Adams                           12.00       B7   ")
      << terminal.screen();
  EXPECT_EQ(terminal.textAt(6, 2, 72),
            " MEAT                  Jones                           7.50        A100 ")
      << terminal.screen();

  escapeTo(terminal, "3) View/Edit Records");
  escapeTo(terminal, "4) Save Records without Exit");
  terminal.sendKeys({"2"});
  ASSERT_TRUE(terminal.waitForText("1) Daily Hours Maintenance")) << terminal.screen();
  terminal.sendKeys({"1"});
  ASSERT_TRUE(terminal.waitForText("PR num")) << terminal.screen();
  terminal.sendKeys({"Down"});
  ASSERT_TRUE(terminal.waitUntil([&] { return terminal.cell(6, 2) == "√"; })) << terminal.screen();
  terminal.sendKeys({"Enter"});
  ASSERT_TRUE(terminal.waitForText("Hours: ")) << terminal.screen();
  EXPECT_EQ(terminal.textAt(16, 3, 32), "Department: MEAT            Empl") << terminal.screen();
  for (const char* amount : {"45", "0", "2", "1"}) {
    terminal.sendText(amount);
    terminal.sendKeys({"Enter"});
  }
  ASSERT_TRUE(terminal.waitUntil([&] { return terminal.textAt(6, 45, 5) == "40.00"; }))
      << terminal.screen();
  EXPECT_EQ(terminal.textAt(6, 2, 78),
            "√MEAT         Jones                A100    40.00    5.00    0.00  2.00  1.00  ")
      << terminal.screen();
  EXPECT_EQ(terminal.textAt(5, 2, 78),
            " Bakery       Adams                B7      0.00     0.00    0.00  0.00  0.00  ")
      << terminal.screen();
  EXPECT_EQ(terminal.rowText(16),
            "║                                                                              ║");

  escapeTo(terminal, "1) Daily Hours Maintenance");
  escapeTo(terminal, "4) Save Records without Exit");
  terminal.sendKeys({"Escape"});
  ASSERT_EQ(terminal.waitForExit(), 0) << terminal.screen();

  // Saved in list order: Bakery before MEAT, two 190-byte records.
  const std::string saved = readFileBytes(directory.file("employee.dat"));
  ASSERT_EQ(saved.size(), 380u);
  EXPECT_EQ(saved.substr(8, 7), std::string("Bakery\0", 7));
  EXPECT_EQ(saved.substr(190 + 8, 5), std::string("MEAT\0", 5));
}

}  // namespace
