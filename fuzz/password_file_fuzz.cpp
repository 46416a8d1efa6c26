// Fuzz target: the first password file "!" as the login reads it. The first
// input byte picks the scramble offset (0: the built-in one), the rest is
// the file. The password is the bytes before the scrambled terminator,
// unscrambled; one of at most 10 characters matches exactly itself, a
// longer one matches nothing, and writing it back reads as the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "access/password_file.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_console.h"
#include "fuzz/scratch_directory.h"

namespace {

// The password the file holds, or a text one character over the limit.
std::string storedText(const uint8_t* file, std::size_t size, int offset) {
  std::string password;
  for (std::size_t i = 0; i < size && file[i] != offset; ++i) {
    password += static_cast<char>(file[i] - offset);
    if (password.size() > static_cast<std::size_t>(kPasswordLimit)) break;
  }
  return password;
}

void checkMatches(const StoredPassword& stored, const std::string& password) {
  FUZZ_CHECK(stored.found, "a regular password file is not found");
  const bool fits = password.size() <= static_cast<std::size_t>(kPasswordLimit);
  FUZZ_CHECK(matchesStoredPassword(stored, password.c_str()) == fits,
             fits ? "the stored password is refused" : "an over-long password matches");
  if (!password.empty())
    FUZZ_CHECK(!matchesStoredPassword(stored, password.substr(0, password.size() - 1).c_str()),
               "a prefix of the password matches");
  FUZZ_CHECK(!matchesStoredPassword(stored, (password + "x").c_str()), "a longer password matches");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static ScriptedBackend console;
  enterScratchDirectory("password_file");
  startFuzzConsole(console);
  if (size == 0) return 0;
  const int offset = data[0] == 0 ? kDefaultScrambleOffset : data[0];
  if (data[0] == 0)
    unsetenv("PAYROTA_SCRAMBLE");
  else
    setenv("PAYROTA_SCRAMBLE", std::to_string(offset).c_str(), 1);

  writeScratchFile(kFirstPasswordFile, data + 1, size - 1);
  const std::string password = storedText(data + 1, size - 1, offset);
  checkMatches(readPasswordFile(kFirstPasswordFile), password);

  if (password.size() <= static_cast<std::size_t>(kPasswordLimit)) {
    FUZZ_CHECK(writePasswordFile(kFirstPasswordFile, password.c_str()),
               "the password cannot be written back");
    checkMatches(readPasswordFile(kFirstPasswordFile), password);
  }
  return 0;
}
