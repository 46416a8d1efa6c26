/*
 * Moves whole files through binary streams, so bytes arrive unchanged, and answers questions about
 * paths with stat and a directory walk.
 */
#include "tests/support/files.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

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
  // stat follows symbolic links, so a link whose target is gone counts as absent.
  return ::stat(name.c_str(), &info) == 0;
}

int fileMode(const std::string& name) {
  struct stat info;
  if (::stat(name.c_str(), &info) != 0) return -1;
  return static_cast<int>(info.st_mode & 0777);
}

std::vector<std::string> directoryEntries(const std::string& directory) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory))
    names.push_back(entry.path().filename().string());
  // The directory iterator's order is unspecified; sorting lets tests compare the whole list.
  std::sort(names.begin(), names.end());
  return names;
}
