// Turns the bytes a terminal sends into the DOS key codes of readKey.
//
// decodeKey returns one code per call:
// - a byte 1..126 as itself, except: Enter as 13 for CR and for LF (a LF
//   that directly follows a CR is part of the same line end and skipped),
//   Backspace as 8 for both 8 and 127, Ctrl-C (3) as kBreakKey, Ctrl-Z (26)
//   as kSuspendKey; byte 0 is dropped (it would read as the first code of
//   an extended key);
// - Esc as 27 when nothing follows within kEscapeWaitMs, and also when
//   what follows makes no key sequence: Esc and then that key, so nothing
//   typed is lost (Alt+x, which terminals send as ESC x, is Esc then x;
//   ESC [ or ESC O with nothing after them within kSequenceWaitMs is Esc,
//   then [ or O);
// - the xterm, VT220, rxvt and Linux-console sequences of the cursor, page,
//   editing and function keys (modifier parameters such as ESC[1;5A
//   included) as 0, then the scan code on the next call; the application
//   keypad's digits, operators and Enter as their characters;
// - with utf8 set (a terminal in a UTF-8 locale), a UTF-8 character as
//   its code-page-437 byte; one without a byte, and malformed UTF-8, is
//   dropped, and the bytes of a character never start or end an Esc key or
//   a sequence; without utf8, a byte 128..255 as itself;
// - kEndOfInput once the source has ended (and on every call after).
// An unknown sequence (ESC [ or ESC O and sequence bytes that name no key,
// such as F12's ESC [ 2 4 ~) is swallowed whole: none of its bytes come out
// as typed characters.
//
// The decoder owns no input: it asks its ByteSource for each byte, with the
// longest time it is willing to wait, so tests script bytes and timeouts.
#pragma once

#include <functional>
#include <string>

// ByteSource results other than a byte 0..255.
constexpr int kNoByte = -1;      // nothing arrived within the wait
constexpr int kEndOfBytes = -2;  // the source has ended for good

// Returns the next byte, waiting at most timeoutMs (a negative wait has no
// limit), or kNoByte, or kEndOfBytes.
using ByteSource = std::function<int(int timeoutMs)>;

// How long a lone Esc waits for the rest of a sequence, and how long each
// further byte of a started sequence (or UTF-8 character) may take.
constexpr int kEscapeWaitMs = 50;
constexpr int kSequenceWaitMs = 100;

// decodeKey results other than a key code 0..255.
constexpr int kBreakKey = -1;
constexpr int kEndOfInput = -2;
constexpr int kSuspendKey = -3;

struct KeyDecoder {
  ByteSource source;
  std::string readAhead;     // bytes read but not yet decoded, oldest first
  int pendingScanCode = -1;  // second code of an extended key, or -1
  bool afterCarriageReturn = false;
  bool ended = false;
  bool utf8 = true;  // bytes from 128 on are UTF-8, not keys of their own
};

int decodeKey(KeyDecoder& decoder);

// The next raw byte for line input that follows key input on the same
// stream, waiting without limit: read-ahead bytes first, and a LF that ends
// a CR LF whose CR was already delivered as Enter is skipped. A byte, or
// kEndOfBytes.
int nextLineByte(KeyDecoder& decoder);
