// The menus and the commands without screens of their own, in a real
// terminal: a walk through the sub-menus, the clear commands and the save.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/program_start.h"
#include "tests/e2e/tmux_driver.h"
#include "tests/support/files.h"
#include "tests/support/scratch_directory.h"

namespace {

// One 190-byte employee record with hours and a Monday shift.
std::string employeeRecord(const std::string& department, const std::string& name) {
  // The zero bytes end each text and stand for empty fields. Every replace below puts in as many
  // bytes as it takes out, so the record stays 190 bytes long and the later offsets hold.
  std::string r(190, '\0');
  r.replace(8, department.size(), department);
  r.replace(28, name.size(), name);
  // 40.0 as a little-endian float, 0x42200000. The explicit length is needed because the literal
  // starts with zero bytes, which would otherwise end the string at once.
  r.replace(98, 4, std::string("\x00\x00\x20\x42", 4));  // 40 regular hours
  r[122] = 'F';
  r.replace(123, 8, "12/01/26");
  // Each day has 8 bytes from offset 134, and Monday is day 1, so this is offset 142. The four
  // little-endian 16-bit values are 9, 0, 17 and 30.
  r.replace(134 + 8, 8, std::string("\x09\x00\x00\x00\x11\x00\x1e\x00", 8));  // 09:00-17:30
  return r;
}

TEST(MenusE2eTest, SubMenusClearCommandsAndSaveRoundTrip) {
  ScratchDirectory data;
  writeFileBytes(data.file("employee.dat"),
                 employeeRecord("Deli", "Ann") + employeeRecord("Meat", "Bob"));
  // Content of some kind has to be there, or the wait for an empty file after the clear command
  // would succeed at once.
  writeFileBytes(data.file("depart.dat"), std::string(60, '\0'));

  auto started = startPayrota(data.path());
  TmuxTerminal& terminal = *started;
  ASSERT_TRUE(terminal.waitForText("Enter Password.")) << terminal.screen();
  terminal.sendKeys({"Enter"});
  ASSERT_TRUE(terminal.waitForText("Department Records have been loaded.")) << terminal.screen();
  terminal.sendKeys({"Space"});
  ASSERT_TRUE(terminal.waitForText("Main Menu")) << terminal.screen();

  terminal.sendKeys({"3"});
  ASSERT_TRUE(terminal.waitForText("4) Clear Employee Schedules")) << terminal.screen();
  EXPECT_EQ(terminal.textAt(7, 36, 9), "Scheduler");
  EXPECT_EQ(terminal.textAt(13, 29, 14), "ESC) Main Menu");

  terminal.sendKeys({"4"});
  ASSERT_TRUE(terminal.waitForText("Are you sure? (press `y' to clear schedules)"))
      << terminal.screen();
  EXPECT_EQ(terminal.textAt(23, 19, 44), "Are you sure? (press `y' to clear schedules)");
  terminal.sendKeys({"y"});
  // The file is polled because it changes some time after the key is sent.
  ASSERT_TRUE(terminal.waitUntil([&] { return readFileBytes(data.file("depart.dat")).empty(); }));
  terminal.sendKeys({"Escape"});
  ASSERT_TRUE(terminal.waitForText("1) Employee Statistics")) << terminal.screen();

  terminal.sendKeys({"2"});
  ASSERT_TRUE(terminal.waitForText("3) Clear Hour Fields")) << terminal.screen();
  terminal.sendKeys({"3"});
  ASSERT_TRUE(terminal.waitForText("Are you sure? (press `y' to clear hour fields)"))
      << terminal.screen();
  // Any hours cleared in spite of this answer would show in the saved file, where the 40 hours are
  // checked.
  terminal.sendKeys({"n"});
  ASSERT_TRUE(terminal.waitUntil(
      [&] { return terminal.screen().find("Are you sure") == std::string::npos; }));
  terminal.sendKeys({"Escape"});
  ASSERT_TRUE(terminal.waitForText("4) Save Records without Exit")) << terminal.screen();

  terminal.sendKeys({"4"});
  ASSERT_TRUE(terminal.waitForText("Employee records have been saved. Press any key..."))
      << terminal.screen();
  EXPECT_EQ(terminal.textAt(23, 16, 50), "Employee records have been saved. Press any key...");
  // Two records of 190 bytes make the 380 expected. The offsets below have no record offset added,
  // so they look at Ann's record, the first.
  const std::string saved = readFileBytes(data.file("employee.dat"));
  ASSERT_EQ(saved.size(), 380u);
  EXPECT_EQ(saved.substr(134 + 8, 8), std::string(8, '\0')) << "the shift was cleared";
  EXPECT_EQ(saved[123], '\0') << "the change date was cleared";
  EXPECT_EQ(saved.substr(98, 4), std::string("\x00\x00\x20\x42", 4)) << "hours were kept";
  EXPECT_EQ(saved[122], 'F');
  terminal.sendKeys({"Space"});
  ASSERT_TRUE(terminal.waitForText("Main Menu")) << terminal.screen();
  terminal.sendKeys({"Escape"});
  EXPECT_EQ(terminal.waitForExit(), 0);
  EXPECT_FALSE(fileExists(data.file("depart.dat"))) << "no departments, no file";
}

}  // namespace
