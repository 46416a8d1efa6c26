// payrota-tool: exports, calendar, archive and check of a Payrota store,
// which it only reads.
#include <csignal>
#include <iostream>

#include "tool/tool_command_line.h"

int main(int argc, char** argv) {
  // A file-size limit fails a write to standard output (EFBIG), told in one
  // line below, instead of killing the program part way through.
  std::signal(SIGXFSZ, SIG_IGN);
  const int status = runTool(argc, argv, std::cout, std::cerr);
  std::cout.flush();
  if (!std::cout) {
    std::cerr << "payrota-tool: cannot write standard output\n";
    return 1;
  }
  return status;
}
