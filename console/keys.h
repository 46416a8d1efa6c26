// The key reader of the main program, the password utility and the
// installer, and the DOS key codes it returns.
//
// readKey pushes the screen to the backend and waits for one key, returning
// its DOS code: the character's code-page-437 code, or 0 followed on the next
// call by the scan code for keys without a character (table below). Nothing
// is echoed. The break key (Ctrl-C) ends the program inside the backend.
// A terminal in a UTF-8 locale types the characters code page 437 holds as
// their bytes; other terminals give bytes from 128 on as they come.
#pragma once

namespace key {
constexpr int kBackspace = 8;
constexpr int kTab = 9;
constexpr int kEnter = 13;
constexpr int kEscape = 27;
constexpr int kExtended = 0;  // first code of a key without a character
// Scan codes, the second code of an extended key.
constexpr int kF1 = 59;  // F1..F10 are 59..68
constexpr int kHome = 71;
constexpr int kUp = 72;
constexpr int kPageUp = 73;
constexpr int kLeft = 75;
constexpr int kRight = 77;
constexpr int kEnd = 79;
constexpr int kDown = 80;
constexpr int kPageDown = 81;
constexpr int kInsert = 82;
constexpr int kDelete = 83;
}  // namespace key

int readKey();
// Whether readKey's codes 128..255 are characters the user typed (accented
// letters and the other characters of code page 437), not unknown bytes.
bool keysTypeCodePage437Letters();
