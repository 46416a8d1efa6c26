/*
 * Scans the values in order and stops at the first text with a NUL byte; other types pass, and
 * positions count from 1.
 */
#include "ledger/storable_values.h"

bool storableValues(const std::vector<SqlValue>& values, const std::string& name,
                    std::string& why) {
  for (std::size_t i = 0; i < values.size(); ++i) {
    const auto* text = std::get_if<std::string>(&values[i]);
    if (text && text->find('\0') != std::string::npos) {
      why = "ledger " + name + ": value $" + std::to_string(i + 1) + " holds a NUL byte";
      return false;
    }
  }
  return true;
}
