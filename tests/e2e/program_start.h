// Starting the programs on a store in a real terminal: the password files,
// the password utility answering its four questions, and the main
// program's login with any password. Every run gets the scramble offset
// kE2eScramble; a test's own environment comes after it, so a
// PAYROTA_SCRAMBLE there wins.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/tmux_driver.h"

constexpr int kE2eScramble = 77;

using Environment = std::vector<std::pair<std::string, std::string>>;

// The four answers of one run of the password utility; the old ones are
// empty for a store without password files.
struct PasswordChange {
  std::string oldFirst;
  std::string newFirst;
  std::string oldSecond;
  std::string newSecond;
};

// Writes a password file holding password, as the utility writes it with
// the offset kE2eScramble.
void writePasswordFile(const std::string& path, const std::string& password);

// The password utility in directory, not yet answered.
std::unique_ptr<TmuxTerminal> startKz(const std::string& directory,
                                      const Environment& environment = {});
// Answers the utility's four questions and waits for it to end with status
// 0; a failure names the question it stopped at and shows the screen.
::testing::AssertionResult answerPasswordQuestions(TmuxTerminal& kz, const PasswordChange& change);
// Both in one: the store in directory gets the new passwords.
::testing::AssertionResult changePasswordsWithKz(const std::string& directory,
                                                 const PasswordChange& change);

// The main program in directory, its password files as they are.
std::unique_ptr<TmuxTerminal> startPayrotaOn(const std::string& directory,
                                             const Environment& environment = {});
// The main program in directory under a wrapper, a shell command line that
// runs the command it is given after it (the program's path).
std::unique_ptr<TmuxTerminal> startPayrotaUnder(const std::string& wrapper,
                                                const std::string& directory,
                                                const Environment& environment = {});
// The main program as most tests start it: first a first password file "!"
// holding the empty password is written into directory.
std::unique_ptr<TmuxTerminal> startPayrota(const std::string& directory,
                                           const Environment& environment = {});
// Types password at the login and passes the start screen; true once the
// main menu shows.
bool logInToMainMenu(TmuxTerminal& terminal, const std::string& password = "");
// From the main menu: Unlock Records with the second password; true once
// its prompt is gone.
bool unlockRecords(TmuxTerminal& terminal, const std::string& secondPassword);
