#include "console/key_decoder.h"

#include "console/keys.h"
#include "text/cp437.h"
#include "text/utf8.h"

namespace {

// Results of the sequence decoders besides a character code 0..255.
constexpr int kSwallowed = -4;  // the bytes make no key
constexpr int kScanCode = 256;  // kScanCode + n: the extended key n

constexpr int kCtrlC = 3;
constexpr int kCtrlZ = 26;
constexpr int kEsc = 27;
constexpr int kDel = 127;

int readByte(KeyDecoder& decoder, int timeoutMs) {
  if (!decoder.readAhead.empty()) {
    const unsigned char byte = static_cast<unsigned char>(decoder.readAhead.front());
    decoder.readAhead.erase(0, 1);
    return byte;
  }
  if (decoder.ended) return kEndOfBytes;
  const int byte = decoder.source(timeoutMs);
  if (byte == kEndOfBytes) decoder.ended = true;
  return byte;
}

// Bytes pushed back are read again before anything from the source.
void putBack(KeyDecoder& decoder, int byte) {
  decoder.readAhead.insert(decoder.readAhead.begin(), static_cast<char>(byte));
}

bool isFinalByte(int byte) { return byte >= 0x40 && byte <= 0x7E; }
bool isPrintable(int byte) { return byte >= 0x20 && byte <= 0x7E; }

// The first number of a parameter string such as "1;5" (0 when empty).
// Numbers of keys have at most two digits; anything larger is held at 1000,
// which names no key, so no digit string can overflow into one.
int firstParameter(const std::string& parameters) {
  int value = 0;
  for (char c : parameters) {
    if (c == ';') break;
    value = value * 10 + (c - '0');
    if (value >= 1000) return 1000;
  }
  return value;
}

// The final letters shared by CSI and SS3 forms: cursor keys (rxvt's
// shifted and control forms in lower case), Home, End and F1..F4.
int letterKey(int finalByte) {
  switch (finalByte) {
    case 'A':
    case 'a':
      return kScanCode + key::kUp;
    case 'B':
    case 'b':
      return kScanCode + key::kDown;
    case 'C':
    case 'c':
      return kScanCode + key::kRight;
    case 'D':
    case 'd':
      return kScanCode + key::kLeft;
    case 'H':
      return kScanCode + key::kHome;
    case 'F':
      return kScanCode + key::kEnd;
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
      return kScanCode + key::kF1 + (finalByte - 'P');
    default:
      return kSwallowed;
  }
}

// ESC [ n ~ (VT220, Linux console; rxvt also ends modified keys in ^ $ @).
int tildeKey(int number) {
  switch (number) {
    case 1:
    case 7:
      return kScanCode + key::kHome;
    case 2:
      return kScanCode + key::kInsert;
    case 3:
      return kScanCode + key::kDelete;
    case 4:
    case 8:
      return kScanCode + key::kEnd;
    case 5:
      return kScanCode + key::kPageUp;
    case 6:
      return kScanCode + key::kPageDown;
    default:
      break;
  }
  if (number >= 11 && number <= 15) return kScanCode + key::kF1 + (number - 11);
  if (number >= 17 && number <= 21) return kScanCode + key::kF1 + 5 + (number - 17);
  return kSwallowed;
}

// The application keypad (ESC O j .. ESC O y, ESC O M, ESC O X).
int keypadKey(int finalByte) {
  if (finalByte >= 'p' && finalByte <= 'y') return '0' + (finalByte - 'p');
  switch (finalByte) {
    case 'j':
      return '*';
    case 'k':
      return '+';
    case 'l':
      return ',';
    case 'm':
      return '-';
    case 'n':
      return '.';
    case 'o':
      return '/';
    case 'M':
      return key::kEnter;
    case 'X':
      return '=';
    default:
      return kSwallowed;
  }
}

// Reads parameter and intermediate bytes up to the final byte of a CSI or
// SS3 sequence. False when the sequence breaks off (the wait ran out, the
// input ended, or a byte that cannot belong to it came; that byte is put
// back as the next key). *plain tells whether the parameters are only
// digits and semicolons, the only form keys are sent in.
bool readSequence(KeyDecoder& decoder, int byte, std::string* parameters, int* finalByte,
                  bool* plain) {
  constexpr std::size_t kLongestParameters = 16;
  *plain = true;
  for (;; byte = readByte(decoder, kSequenceWaitMs)) {
    if (byte < 0) return false;
    // rxvt ends Shift+key in '$', otherwise an intermediate byte.
    const bool rxvtShifted = byte == '$' && *plain && !parameters->empty();
    if (isFinalByte(byte) || rxvtShifted) {
      *finalByte = byte;
      return true;
    }
    if (byte >= 0x30 && byte <= 0x3F) {  // parameter bytes
      const bool digitOrSemicolon = (byte >= '0' && byte <= '9') || byte == ';';
      if (!digitOrSemicolon || parameters->size() >= kLongestParameters)
        *plain = false;
      else
        *parameters += static_cast<char>(byte);
    } else if (byte >= 0x20 && byte <= 0x2F) {  // intermediate bytes
      *plain = false;
    } else {
      putBack(decoder, byte);
      return false;
    }
  }
}

int decodeCsi(KeyDecoder& decoder) {
  int byte = readByte(decoder, kSequenceWaitMs);
  if (byte == '[') {  // Linux console: ESC [ [ A .. ESC [ [ E are F1..F5
    byte = readByte(decoder, kSequenceWaitMs);
    if (byte >= 'A' && byte <= 'E') return kScanCode + key::kF1 + (byte - 'A');
    if (byte >= 0 && !isPrintable(byte)) putBack(decoder, byte);
    return kSwallowed;
  }
  std::string parameters;
  int finalByte = 0;
  bool plain = true;
  if (!readSequence(decoder, byte, &parameters, &finalByte, &plain) || !plain) return kSwallowed;
  if (finalByte == '~' || finalByte == '^' || finalByte == '$' || finalByte == '@')
    return tildeKey(firstParameter(parameters));
  return letterKey(finalByte);
}

int decodeSs3(KeyDecoder& decoder) {
  std::string parameters;
  int finalByte = 0;
  bool plain = true;
  if (!readSequence(decoder, readByte(decoder, kSequenceWaitMs), &parameters, &finalByte, &plain) ||
      !plain)
    return kSwallowed;
  const int letter = letterKey(finalByte);
  return letter != kSwallowed ? letter : keypadKey(finalByte);
}

// ESC [ and ESC O start the sequences of keys; a byte that cannot go on
// from there (none within the wait, a control key) leaves Esc and the
// introducer as two typed keys.
bool sequenceFollows(KeyDecoder& decoder) {
  const int byte = readByte(decoder, kSequenceWaitMs);
  if (byte >= 0) putBack(decoder, byte);
  return isPrintable(byte);
}

int decodeEscape(KeyDecoder& decoder) {
  const int byte = readByte(decoder, kEscapeWaitMs);
  if (byte < 0) return kEsc;  // nothing followed: the Esc key itself
  if ((byte == '[' || byte == 'O') && sequenceFollows(decoder))
    return byte == '[' ? decodeCsi(decoder) : decodeSs3(decoder);
  // Any other key typed right after Esc (a letter, another Esc, the rest
  // of an Alt chord) is a key of its own, decoded on the next call.
  putBack(decoder, byte);
  return kEsc;
}

int decodeUtf8(KeyDecoder& decoder, int lead) {
  Utf8Character character;
  if (!startUtf8Character(static_cast<unsigned char>(lead), &character))
    return kSwallowed;  // a stray continuation byte or an invalid lead
  while (character.continuations > 0) {
    const int byte = readByte(decoder, kSequenceWaitMs);
    if (byte < 0) return kSwallowed;
    if (!addUtf8Continuation(static_cast<unsigned char>(byte), &character)) {
      putBack(decoder, byte);
      return kSwallowed;
    }
  }
  if (!isValidUtf8Character(character)) return kSwallowed;
  const int byte = unicodeToCp437(character.codePoint);
  return byte < 0 ? kSwallowed : byte;
}

}  // namespace

int decodeKey(KeyDecoder& decoder) {
  if (decoder.pendingScanCode >= 0) {
    const int scanCode = decoder.pendingScanCode;
    decoder.pendingScanCode = -1;
    return scanCode;
  }
  for (;;) {
    const int byte = readByte(decoder, -1);
    if (byte == kEndOfBytes) return kEndOfInput;
    if (byte == kNoByte) continue;
    const bool afterCarriageReturn = decoder.afterCarriageReturn;
    decoder.afterCarriageReturn = false;
    int code = kSwallowed;
    if (byte == '\r') {
      decoder.afterCarriageReturn = true;
      return key::kEnter;
    }
    if (byte == '\n') {
      if (afterCarriageReturn) continue;
      return key::kEnter;
    }
    if (byte == kCtrlC) return kBreakKey;
    if (byte == kCtrlZ) return kSuspendKey;
    if (byte == kDel || byte == key::kBackspace) return key::kBackspace;
    if (byte == 0) continue;
    if (byte == kEsc)
      code = decodeEscape(decoder);
    else if (byte < 0x80 || !decoder.utf8)
      return byte;
    else
      code = decodeUtf8(decoder, byte);
    if (code == kSwallowed) continue;
    if (code >= kScanCode) {
      decoder.pendingScanCode = code - kScanCode;
      return key::kExtended;
    }
    return code;
  }
}

int nextLineByte(KeyDecoder& decoder) {
  for (;;) {
    const int byte = readByte(decoder, -1);
    if (byte == kNoByte) continue;
    const bool afterCarriageReturn = decoder.afterCarriageReturn;
    decoder.afterCarriageReturn = false;
    if (byte == '\n' && afterCarriageReturn) continue;
    return byte;
  }
}
