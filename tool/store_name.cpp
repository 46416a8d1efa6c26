#include "tool/store_name.h"

#include <stdlib.h>

#include <memory>

namespace {

// The last part of a path, trailing slashes left out; "/" for the root.
std::string lastPart(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  if (path == "/") return path;
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string storeNameOf(const std::string& storeDirectory, const std::string& given) {
  if (!given.empty()) return given;
  const std::unique_ptr<char, decltype(&::free)> real(::realpath(storeDirectory.c_str(), nullptr),
                                                      &::free);
  return lastPart(real ? std::string(real.get()) : storeDirectory);
}
