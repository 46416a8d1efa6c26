// The list screens in a real terminal: unlock the records, add two
// employees through the statistics list, see them in order, book hours
// for one of them and see the totals in the hours list.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "tests/e2e/tmux_driver.h"

namespace {

constexpr int kScramble = 77;

void writeBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A password file as the password utility writes it: each character plus
// the scramble offset, the offset as terminator, a zero.
std::string scrambled(const std::string& password) {
  std::string bytes;
  for (char c : password) bytes += static_cast<char>((static_cast<unsigned char>(c) + kScramble) % 256);
  bytes += static_cast<char>(kScramble);
  bytes += '\0';
  return bytes;
}

class ScreensEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    writeBytes(directory.file("!"), scrambled("s"));
    writeBytes(directory.file("!!!"), scrambled(""));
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

  TemporaryDirectory directory;
};

TEST_F(ScreensEndToEnd, AddedEmployeesAreListedInOrderAndTakeBookedHours) {
  TmuxTerminal terminal(shellQuoted(PAYROTA_BINARY),
                        {directory.path(), {{"PAYROTA_SCRAMBLE", std::to_string(kScramble)}}});
  ASSERT_TRUE(terminal.waitForText("Enter Password.")) << terminal.screen();
  terminal.sendText("s");
  terminal.sendKeys({"Enter"});
  ASSERT_TRUE(terminal.waitForText("press any key to continue...")) << terminal.screen();
  terminal.sendKeys({"x"});
  ASSERT_TRUE(terminal.waitForText("4) Save Records without Exit")) << terminal.screen();

  // Unlock with the (empty) second password, then open the statistics list.
  terminal.sendKeys({"1"});
  ASSERT_TRUE(terminal.waitForText("1) Unlock Records")) << terminal.screen();
  terminal.sendKeys({"1"});
  ASSERT_TRUE(terminal.waitForText("Enter password.")) << terminal.screen();
  terminal.sendKeys({"Enter"});
  ASSERT_TRUE(terminal.waitUntil(
      [&] { return terminal.screen().find("Enter password.") == std::string::npos; }))
      << terminal.screen();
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
  EXPECT_EQ(terminal.rowText(16), "║                                                                              ║");

  escapeTo(terminal, "1) Daily Hours Maintenance");
  escapeTo(terminal, "4) Save Records without Exit");
  terminal.sendKeys({"Escape"});
  ASSERT_EQ(terminal.waitForExit(), 0) << terminal.screen();

  // Saved in list order: Bakery before MEAT, two 190-byte records.
  const std::string saved = readBytes(directory.file("employee.dat"));
  ASSERT_EQ(saved.size(), 380u);
  EXPECT_EQ(saved.substr(8, 7), std::string("Bakery\0", 7));
  EXPECT_EQ(saved.substr(190 + 8, 5), std::string("MEAT\0", 5));
}

}  // namespace
