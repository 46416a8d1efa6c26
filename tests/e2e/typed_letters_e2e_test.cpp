// Accented letters typed into a name field in a real terminal: in a UTF-8
// locale they are echoed and saved as their code-page-437 bytes; in the C
// locale the terminal's UTF-8 bytes are no characters the fields take.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/program_start.h"
#include "tests/e2e/tmux_driver.h"
#include "tests/support/files.h"
#include "tests/support/scratch_directory.h"

namespace {

constexpr const char* kFirstPassword = "Opal7";
constexpr const char* kSecondPassword = "Vault9";
constexpr std::size_t kEmployeeRecordSize = 190;
constexpr std::size_t kNameOffset = 28;  // after the links and the department

class TypedLettersEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(changePasswordsWithKz(directory.path(), {"", kFirstPassword, "", kSecondPassword}));
  }

  // Logs in, unlocks the records and adds one employee through the
  // statistics list, typing name into its field and waiting until the
  // field, and then the list, shows shownName; then saves and ends the
  // program.
  void addEmployeeAndSave(const Environment& environment, const std::string& name,
                          const std::string& shownName) {
    auto started = startPayrotaOn(directory.path(), environment);
    TmuxTerminal& terminal = *started;
    ASSERT_TRUE(logInToMainMenu(terminal, kFirstPassword)) << terminal.screen();
    ASSERT_TRUE(unlockRecords(terminal, kSecondPassword)) << terminal.screen();
    terminal.sendKeys({"3"});
    ASSERT_TRUE(terminal.waitForText("base rate   pay roll #")) << terminal.screen();

    terminal.sendKeys({"IC"});
    ASSERT_TRUE(terminal.waitForText("Pay Roll Number: ")) << terminal.screen();
    terminal.sendText("Bakery");
    terminal.sendKeys({"Enter"});
    terminal.sendText(name);
    ASSERT_TRUE(terminal.waitForText("Employee: " + shownName)) << terminal.screen();
    terminal.sendKeys({"Enter"});
    terminal.sendText("12");
    terminal.sendKeys({"Enter"});
    terminal.sendText("B7");
    terminal.sendKeys({"Enter"});
    ASSERT_TRUE(terminal.waitUntil([&] {
      return terminal.screen().find("Pay Roll Number: ") == std::string::npos &&
             terminal.rowText(5).find("Bakery                " + shownName + " ") !=
                 std::string::npos;
    })) << terminal.screen();

    terminal.sendKeys({"Escape"});
    ASSERT_TRUE(terminal.waitForText("3) View/Edit Records")) << terminal.screen();
    terminal.sendKeys({"Escape"});
    ASSERT_TRUE(terminal.waitForText("4) Save Records without Exit")) << terminal.screen();
    terminal.sendKeys({"Escape"});
    ASSERT_EQ(terminal.waitForExit(), 0) << terminal.screen();
  }

  // The name field of the one saved employee, up to its terminating zero.
  std::string savedName() {
    const std::string saved = readFileBytes(directory.file("employee.dat"));
    if (saved.size() != kEmployeeRecordSize) {
      ADD_FAILURE() << "employee.dat holds " << saved.size() << " bytes";
      return "";
    }
    return std::string(saved.c_str() + kNameOffset);
  }

  ScratchDirectory directory;
};

TEST_F(TypedLettersEndToEnd, AUtf8TerminalTypesAccentedLettersAsCodePage437) {
  addEmployeeAndSave({}, "Müller, Jörg", "Müller, Jörg");
  EXPECT_EQ(savedName(), "M\x81ller, J\x94rg");
}

TEST_F(TypedLettersEndToEnd, TheCLocaleTakesNoUtf8IntoAField) {
  // The screen shows ASCII here; the terminal still sends UTF-8.
  addEmployeeAndSave({{"LC_ALL", "C"}}, "Müller, Jörg€", "Mller, Jrg");
  EXPECT_EQ(savedName(), "Mller, Jrg");
}

}  // namespace
