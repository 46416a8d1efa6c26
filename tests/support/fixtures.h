// The fixture of the tests that drive the console: a scratch directory made
// current for each test (the programs work on the current directory), and
// the scripted console. Brings the whole-file helpers along.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "console/scripted_backend.h"
#include "tests/support/files.h"
#include "tests/support/scratch_directory.h"

// A test with a scratch directory, a reset screen and record store, and the
// scripted backend installed as `console`.
class ConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Screen row as UTF-8 text without trailing blanks.
  static std::string row(int screenRow);
  // The text at screen (row, column) of the given length, as UTF-8.
  static std::string textAt(int screenRow, int screenColumn, int length);

  ScriptedBackend console;
  ScratchDirectory* scratch = nullptr;
};
