#include "access/password_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "access/infraction_log.h"
#include "base/atomic_file.h"
#include "base/read_open.h"
#include "console/screen.h"

// Below 130 no printable character scrambles to 0.
static_assert(kDefaultScrambleOffset >= 1 && kDefaultScrambleOffset < 130);

bool scrambleOffset(int* offset, std::string* error) {
  const char* setting = std::getenv("PAYROTA_SCRAMBLE");
  if (!setting) {
    *offset = kDefaultScrambleOffset;
    return true;
  }
  int value = 0;
  bool valid = *setting != 0;
  for (const char* c = setting; *c && valid; ++c) {
    if (*c < '0' || *c > '9') {
      valid = false;
    } else {
      value = value * 10 + (*c - '0');
      if (value > 255) valid = false;
    }
  }
  if (!valid || value < 1) {
    *error = "PAYROTA_SCRAMBLE must be a whole number from 1 to 255, not \"" +
             std::string(setting) + "\".";
    return false;
  }
  *offset = value;
  return true;
}

bool writePasswordFile(const char* fileName, const char* password) {
  int offset = 0;
  std::string error;
  const std::size_t length = std::strlen(password);
  bool written = false;
  if (scrambleOffset(&offset, &error) && length <= static_cast<std::size_t>(kPasswordLimit)) {
    // The scrambled characters, the scrambled terminator (the offset) and a
    // zero byte.
    unsigned char bytes[kPasswordLimit + 2];
    for (std::size_t i = 0; i < length; ++i)
      bytes[i] = static_cast<unsigned char>(static_cast<unsigned char>(password[i]) + offset);
    bytes[length] = static_cast<unsigned char>(offset);
    bytes[length + 1] = 0;
    written = replaceFileAtomically(fileName, bytes, length + 2, 0600);
  }
  if (!written) printText("Cannot redefine password.\n");
  markHidden(fileName);
  return written;
}

StoredPassword readPasswordFile(const char* fileName) {
  StoredPassword stored;
  int offset = 0;
  std::string error;
  if (!scrambleOffset(&offset, &error)) return stored;

  // A FIFO, device or directory of that name is no password file.
  const int fd = openForReading(fileName);
  if (fd < 0) return stored;
  stored.found = true;

  // Bytes up to the scrambled terminator or the end of the file; one byte
  // past the limit is enough to know the password is too long. They are
  // read in one block (a short read is followed by more until the
  // terminator has come).
  unsigned char bytes[kPasswordLimit + 1];
  std::size_t filled = 0;
  bool readable = true;
  const unsigned char terminator = static_cast<unsigned char>(offset);
  while (filled < sizeof bytes && !std::memchr(bytes, terminator, filled)) {
    const ssize_t got = ::read(fd, bytes + filled, sizeof bytes - filled);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) readable = false;
    if (got <= 0) break;
    filled += static_cast<std::size_t>(got);
  }
  ::close(fd);
  const auto* end = static_cast<const unsigned char*>(std::memchr(bytes, terminator, filled));
  const int length = static_cast<int>(end ? end - bytes : static_cast<std::ptrdiff_t>(filled));
  // A password file that is there but cannot be read is no missing file:
  // it is found, and nothing matches it, so it can be neither passed nor
  // replaced with an empty old password.
  if (!readable) return stored;

  const int kept = length < kPasswordLimit ? length : kPasswordLimit;
  for (int i = 0; i < kept; ++i)
    stored.text[i] = static_cast<char>(static_cast<unsigned char>(bytes[i] - offset));
  stored.refusesAll = length > kPasswordLimit;
  return stored;
}

bool matchesStoredPassword(const StoredPassword& stored, const char* typed) {
  return !stored.refusesAll && std::strcmp(typed, stored.text) == 0;
}
