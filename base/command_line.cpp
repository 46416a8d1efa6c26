#include "base/command_line.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "payrota_version.h"

void handleCommandLine(int argc, char** argv, const char* program, const char* usage) {
  if (argc < 2) return;
  const char* argument = argv[1];
  if (argc == 2 && (std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0)) {
    std::fputs(usage, stdout);
    std::exit(std::fflush(stdout) == 0 ? 0 : 1);
  }
  if (argc == 2 && std::strcmp(argument, "--version") == 0) {
    std::printf("%s %s\n", program, kPayrotaVersion);
    std::exit(std::fflush(stdout) == 0 ? 0 : 1);
  }
  // The first argument that is not a lone --help, -h or --version is named.
  if (std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0 ||
      std::strcmp(argument, "--version") == 0)
    argument = argv[2];
  std::fprintf(stderr, "%s: unknown argument \"%s\"; see %s --help\n", program, argument, program);
  std::exit(2);
}
