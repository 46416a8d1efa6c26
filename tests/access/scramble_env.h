// Test helper: PAYROTA_SCRAMBLE set (or unset) for the life of an object and
// put back as it was afterwards, so no test leaks its setting into another.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

class ScrambleSetting {
 public:
  explicit ScrambleSetting(const char* value) {
    if (const char* old = std::getenv("PAYROTA_SCRAMBLE")) previous_ = old;
    if (value)
      ::setenv("PAYROTA_SCRAMBLE", value, 1);
    else
      ::unsetenv("PAYROTA_SCRAMBLE");
  }
  ~ScrambleSetting() {
    if (previous_)
      ::setenv("PAYROTA_SCRAMBLE", previous_->c_str(), 1);
    else
      ::unsetenv("PAYROTA_SCRAMBLE");
  }
  ScrambleSetting(const ScrambleSetting&) = delete;
  ScrambleSetting& operator=(const ScrambleSetting&) = delete;

 private:
  std::optional<std::string> previous_;
};

// The bytes of a password file: each character plus offset, the offset, 0.
inline std::string passwordFileBytes(const std::string& password, int offset) {
  std::string bytes;
  for (unsigned char c : password) bytes += static_cast<char>((c + offset) % 256);
  bytes += static_cast<char>(offset);
  bytes += '\0';
  return bytes;
}
