// The line input of the form fields.
//
// readLine echoes printable keys (32..126, and 128..255 where the keys type
// code page 437's accented letters and other characters: see keys.h) at
// (row, column) of the active window into buffer until Enter. Backspace
// removes the last character and blanks its cell; every other code is
// ignored. It stores at most capacity - 1 characters and always a
// terminating zero; further printable keys are ignored until Enter. The
// field is not cleared first.
#pragma once

void readLine(int row, int column, char* buffer, int capacity);
