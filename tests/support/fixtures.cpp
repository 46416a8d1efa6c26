#include "tests/support/fixtures.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "console/cp437.h"
#include "console/keyboard.h"
#include "console/screen.h"
#include "store/lists.h"

ScratchDirectory::ScratchDirectory() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/payrota-test-XXXXXX";
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
  previous_ = std::filesystem::current_path().string();
  std::filesystem::current_path(path_);
}

ScratchDirectory::~ScratchDirectory() {
  std::error_code ignored;
  std::filesystem::current_path(previous_, ignored);
  // Tests may leave read-only files or folders behind; make them removable.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

std::string readFileBytes(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFileBytes(const std::string& name, const std::string& bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool fileExists(const std::string& name) {
  struct stat info;
  return ::stat(name.c_str(), &info) == 0;
}

int fileMode(const std::string& name) {
  struct stat info;
  if (::stat(name.c_str(), &info) != 0) return -1;
  return static_cast<int>(info.st_mode & 0777);
}

void ConsoleTest::SetUp() {
  scratch = new ScratchDirectory();
  resetScreen();
  resetRecordStore();
  listingRow = 0;
  setConsoleBackend(&console);
}

void ConsoleTest::TearDown() {
  setConsoleBackend(nullptr);
  resetRecordStore();
  delete scratch;
  scratch = nullptr;
}

std::string ConsoleTest::row(int screenRow) { return screenRowText(screenRow); }

std::string ConsoleTest::textAt(int screenRow, int screenColumn, int length) {
  std::string text;
  for (int c = screenColumn; c < screenColumn + length && c <= kScreenColumns; ++c)
    text += cp437ToUtf8(screenCell(screenRow, c));
  return text;
}
