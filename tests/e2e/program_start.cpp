/*
 * Starts the password utility and the main program in a terminal and walks them through their
 * first prompts. The start functions all build their options in one place, so the programs
 * unscramble with the same offset that the password files are written with. The dialogue functions
 * wait for a text before they type, which keeps each answer with its question, and stop at the
 * first text that does not come. They expect a terminal that has just been started, except for
 * unlocking, which begins at the main menu.
 */
#include "tests/e2e/program_start.h"

#include "tests/support/files.h"
#include "tests/support/password_bytes.h"

namespace {

TerminalOptions optionsFor(const std::string& directory, const Environment& environment) {
  TerminalOptions options;
  options.workingDirectory = directory;
  options.environment = {{"PAYROTA_SCRAMBLE", std::to_string(kE2eScramble)}};
  options.environment.insert(options.environment.end(), environment.begin(), environment.end());
  return options;
}

// Types text (none for an empty one) and Enter.
void typeLine(TmuxTerminal& terminal, const std::string& text) {
  if (!text.empty()) terminal.sendText(text);
  terminal.sendKeys({"Enter"});
}

}  // namespace

// The offset is fixed here: a test that starts a program with another PAYROTA_SCRAMBLE cannot use
// a file written by this.
void writePasswordFile(const std::string& path, const std::string& password) {
  writeFileBytes(path, passwordFileBytes(password, kE2eScramble));
}

std::unique_ptr<TmuxTerminal> startKz(const std::string& directory,
                                      const Environment& environment) {
  return std::make_unique<TmuxTerminal>(shellQuoted(KZ_BINARY), optionsFor(directory, environment));
}

::testing::AssertionResult answerPasswordQuestions(TmuxTerminal& kz, const PasswordChange& change) {
  // The questions in the order the utility asks them. The pointers refer into change, which
  // outlives the loop.
  const std::pair<const char*, const std::string*> answers[] = {
      {"Enter Old 1st Password.", &change.oldFirst},
      {"Enter New 1st Password.", &change.newFirst},
      {"Enter Old 2nd Password.", &change.oldSecond},
      {"Enter New 2nd Password.", &change.newSecond},
  };
  for (const auto& [question, answer] : answers) {
    if (!kz.waitForText(question))
      return ::testing::AssertionFailure() << "no \"" << question << "\" on\n" << kz.screen();
    typeLine(kz, *answer);
  }
  const std::optional<int> status = kz.waitForExit();
  // An optional without a value is also unequal to 0, so a utility that never ended fails here too
  // and is reported as "no status".
  if (status != 0)
    return ::testing::AssertionFailure()
           << "kz ended with " << (status ? std::to_string(*status) : "no status") << " on\n"
           << kz.screen();
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult changePasswordsWithKz(const std::string& directory,
                                                 const PasswordChange& change) {
  // The temporary terminal lives until the end of this full expression, so it is there for the
  // whole dialogue and closed afterwards.
  return answerPasswordQuestions(*startKz(directory), change);
}

std::unique_ptr<TmuxTerminal> startPayrotaOn(const std::string& directory,
                                             const Environment& environment) {
  return startPayrotaUnder("", directory, environment);
}

std::unique_ptr<TmuxTerminal> startPayrotaUnder(const std::string& wrapper,
                                                const std::string& directory,
                                                const Environment& environment) {
  const std::string program = shellQuoted(PAYROTA_BINARY);
  // The wrapper goes in unquoted, since it may be a command with arguments of its own; only the
  // program's path is quoted.
  return std::make_unique<TmuxTerminal>(wrapper.empty() ? program : wrapper + " " + program,
                                        optionsFor(directory, environment));
}

std::unique_ptr<TmuxTerminal> startPayrota(const std::string& directory,
                                           const Environment& environment) {
  // Only the first password is set up; a test that needs the second one has to provide "!!!"
  // itself.
  writePasswordFile(directory + "/!", "");
  return startPayrotaOn(directory, environment);
}

bool logInToMainMenu(TmuxTerminal& terminal, const std::string& password) {
  if (!terminal.waitForText("Enter Password.")) return false;
  typeLine(terminal, password);
  if (!terminal.waitForText("press any key to continue...")) return false;
  terminal.sendKeys({"Space"});
  return terminal.waitForText("Main Menu");
}

bool unlockRecords(TmuxTerminal& terminal, const std::string& secondPassword) {
  if (!terminal.waitForText("4) Save Records without Exit")) return false;
  terminal.sendKeys({"1"});
  if (!terminal.waitForText("1) Unlock Records")) return false;
  terminal.sendKeys({"1"});
  if (!terminal.waitForText("Enter password.")) return false;
  typeLine(terminal, secondPassword);
  // Only the prompt is looked at, so true does not tell whether the password was accepted.
  return terminal.waitUntil(
      [&] { return terminal.screen().find("Enter password.") == std::string::npos; });
}
