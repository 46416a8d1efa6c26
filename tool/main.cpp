// payrota-tool: exports, calendar, archive and check of a Payrota store,
// which it only reads.
#include <iostream>

#include "tool/tool_command_line.h"

int main(int argc, char** argv) {
  const int status = runTool(argc, argv, std::cout, std::cerr);
  std::cout.flush();
  if (!std::cout) {
    std::cerr << "payrota-tool: cannot write standard output\n";
    return 1;
  }
  return status;
}
