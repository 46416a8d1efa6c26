#include "access/hidden_password.h"

#include "console/keys.h"

void readHiddenPassword(char* buffer) {
  int length = 0;
  for (;;) {
    const int code = readKey();
    if (code == key::kEnter) break;
    if (length < kTypedPasswordLimit) buffer[length++] = static_cast<char>(code);
  }
  buffer[length] = 0;
}
