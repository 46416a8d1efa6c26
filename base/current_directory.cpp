#include "base/current_directory.h"

#include <filesystem>
#include <system_error>

std::string currentDirectoryName() {
  std::error_code error;
  const std::filesystem::path path = std::filesystem::current_path(error);
  return error ? std::string(".") : path.string();
}
