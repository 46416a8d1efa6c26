// Shared test fixtures: a scratch directory per test (the programs work on
// the current directory) and the scripted console.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "console/scripted_backend.h"

// Makes a fresh directory under TMPDIR the current directory and removes it
// again on destruction.
class ScratchDirectory {
 public:
  ScratchDirectory();
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::string previous_;
};

std::string readFileBytes(const std::string& name);
void writeFileBytes(const std::string& name, const std::string& bytes);
bool fileExists(const std::string& name);
// Permission bits of a file (st_mode & 0777), -1 if it does not exist.
int fileMode(const std::string& name);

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
