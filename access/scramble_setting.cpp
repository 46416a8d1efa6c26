#include "access/scramble_setting.h"

#include <cstdio>
#include <string>

#include "access/password_file.h"
#include "console/backend.h"

void requireValidScrambleSetting() {
  int offset = 0;
  std::string error;
  if (scrambleOffset(&offset, &error)) return;
  std::fprintf(stderr, "%s\n", error.c_str());
  std::fflush(stderr);
  endProgram(1);
}
