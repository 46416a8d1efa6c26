/*
 * Edits one field in place, moving the buffer length and the screen column together so that
 * Backspace takes back both.
 */
#include "console/line_input.h"

#include "console/keys.h"
#include "console/screen.h"

void readLine(int row, int column, char* buffer, int capacity) {
  setTextPosition(row, column);
  int length = 0;
  int editColumn = column;
  const bool highLetters = keysTypeCodePage437Letters();
  for (;;) {
    const int code = readKey();
    if ((code >= 32 && code <= 126) || (highLetters && code >= 128 && code <= 255)) {
      // One byte stays free for the terminating zero: with capacity 4, three characters are stored
      // and a fourth is not even echoed.
      if (length < capacity - 1) {
        printText("%c", code);
        buffer[length++] = static_cast<char>(code);
        ++editColumn;
      }
    } else if (code == key::kBackspace) {
      if (length > 0) {
        --length;
        --editColumn;
        setTextPosition(row, editColumn);
        printText(" ");
        setTextPosition(row, editColumn);
      }
    } else if (code == key::kEnter) {
      break;
    }
  }
  if (capacity > 0) buffer[length] = 0;
}
