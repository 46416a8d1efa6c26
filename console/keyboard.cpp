/*
 * Takes keys from the active backend and builds on them a line editor for fields and a row counter
 * that pages long listings.
 */
#include "console/keyboard.h"

#include "console/backend.h"
#include "console/screen.h"

int listingRow = 0;

int readKey() { return consoleBackend().nextKey(); }

void readLine(int row, int column, char* buffer, int capacity) {
  setTextPosition(row, column);
  int length = 0;
  int editColumn = column;
  for (;;) {
    const int code = readKey();
    if (code >= 32 && code <= 126) {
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

int nextListingRow() {
  // Rows 1 to 19 are handed out in turn; the call after 19 prompts on row 21, waits for a key,
  // blanks the window and returns 1.
  if (listingRow >= 19) {
    listingRow += 2;
    setTextPosition(listingRow, 3);
    printText("press any key to continue...");
    readKey();
    clearWindow();
    listingRow = 0;
  }
  return ++listingRow;
}
