// The hidden password entry: keys from readKey stored as typed, nothing
// echoed, nothing edited (Backspace and the 0 and scan code of an extended
// key are stored too), until Enter, which becomes the terminator. At most
// kTypedPasswordLimit keys are kept; keys beyond are read and dropped, so an
// over-long password never matches by its prefix.
#pragma once

constexpr int kTypedPasswordLimit = 16;
constexpr int kTypedPasswordSize = kTypedPasswordLimit + 1;

// buffer holds kTypedPasswordSize bytes.
void readHiddenPassword(char* buffer);
