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
