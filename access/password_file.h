// The password files "!" (first password) and "!!!" (second password).
//
// A password of n characters is stored as n + 2 bytes: each character plus
// the scramble offset modulo 256, then the offset itself (the scrambled
// terminator), then one zero byte. After every write the file is made
// owner-only (mode 0600), the platform's hidden attribute.
//
// The scramble offset is a setting: PAYROTA_SCRAMBLE (a number 1 to 255),
// with a built-in default below 130, read the same way by both programs.
#pragma once

#include <string>

inline constexpr const char* kFirstPasswordFile = "!";
inline constexpr const char* kSecondPasswordFile = "!!!";

// The longest password; the built-in scramble offset (below 130, so no
// printable character scrambles to 0).
constexpr int kPasswordLimit = 10;
constexpr int kDefaultScrambleOffset = 77;

// A password file as readPasswordFile found it.
constexpr int kStoredPasswordSize = 12;
struct StoredPassword {
  bool found = false;  // the file opened, and is a regular file
  // The decoded password: at most 10 characters, a terminator and a spare
  // zero.
  char text[kStoredPasswordSize] = {};
  // The file held no usable password (too long, unreadable), or none was
  // found: then nothing matches.
  bool refusesAll = true;
};

// The scramble offset in force. False, with a message in *error, when
// PAYROTA_SCRAMBLE is set but not a number from 1 to 255.
bool scrambleOffset(int* offset, std::string* error);

// Scrambles and writes the password (at most 10 characters) atomically: a
// temporary file in the same directory, flushed and renamed over the old
// one. When that fails (or the password is longer) it prints
// "Cannot redefine password.\n" at the cursor and leaves the old file as it
// was. Returns whether the file was written whole.
bool writePasswordFile(const char* fileName, const char* password);

// Reads and decodes the named file, up to the scrambled terminator (or the
// end of the file). A password part longer than 10 characters is not a
// password: text keeps its first 10 and the password refuses everything,
// so no typed prefix gets in; the same holds for a file that opens but
// cannot be read. Not found when the file cannot be opened or is not a
// regular file.
StoredPassword readPasswordFile(const char* fileName);

// Byte-for-byte, case-sensitive comparison of a typed password with the
// stored one over their whole length; false for one that refuses all.
bool matchesStoredPassword(const StoredPassword& stored, const char* typed);
