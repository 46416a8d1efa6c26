#include "console/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "console/keys.h"

namespace {

// A scripted byte stream. kPause stands for a gap longer than any wait: a
// read with a time limit meets it and gets kNoByte; a read without a limit
// sleeps through it. After the last byte the stream ends.
constexpr int kPause = -100;

struct ScriptedBytes {
  std::vector<int> bytes;
  std::size_t next = 0;
  std::vector<int> waits;  // the time limit of every read, in order

  explicit ScriptedBytes(std::vector<int> script) : bytes(std::move(script)) {}

  int read(int timeoutMs) {
    waits.push_back(timeoutMs);
    while (next < bytes.size() && bytes[next] == kPause) {
      ++next;
      if (timeoutMs >= 0) return kNoByte;
    }
    if (next == bytes.size()) return kEndOfBytes;
    return bytes[next++];
  }
};

std::vector<int> bytesOf(const std::string& text) {
  std::vector<int> bytes;
  for (unsigned char c : text) bytes.push_back(c);
  return bytes;
}

std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const std::vector<int> pause{kPause};

// Every code decodeKey gives for the stream, up to the end of input; utf8
// as a UTF-8 locale sets it.
std::vector<int> decodeAll(ScriptedBytes& script, bool utf8 = true) {
  KeyDecoder decoder;
  decoder.source = [&script](int timeoutMs) { return script.read(timeoutMs); };
  decoder.utf8 = utf8;
  std::vector<int> codes;
  for (int i = 0; i < 100; ++i) {
    const int code = decodeKey(decoder);
    if (code == kEndOfInput) return codes;
    codes.push_back(code);
  }
  ADD_FAILURE() << "the decoder never reported the end of input";
  return codes;
}

std::vector<int> decodeAll(const std::vector<int>& bytes, bool utf8 = true) {
  ScriptedBytes script{bytes};
  return decodeAll(script, utf8);
}

std::vector<int> extended(int scanCode) { return {key::kExtended, scanCode}; }

struct KeyCase {
  const char* sequence;
  int scanCode;
};

// Each key in its xterm CSI and SS3 forms, the VT220/rxvt/Linux-console
// "~" forms, rxvt's modified forms, the Linux console's F1..F5 and xterm's
// modifier parameters.
const KeyCase kExtendedKeys[] = {
    {"\x1b[A", key::kUp},          {"\x1bOA", key::kUp},         {"\x1b[1;5A", key::kUp},
    {"\x1b[1;2A", key::kUp},       {"\x1b[a", key::kUp},         {"\x1bOa", key::kUp},
    {"\x1b[B", key::kDown},        {"\x1bOB", key::kDown},       {"\x1b[1;3B", key::kDown},
    {"\x1b[C", key::kRight},       {"\x1bOC", key::kRight},      {"\x1b[1;5C", key::kRight},
    {"\x1b[D", key::kLeft},        {"\x1bOD", key::kLeft},       {"\x1b[1;6D", key::kLeft},
    {"\x1b[H", key::kHome},        {"\x1bOH", key::kHome},       {"\x1b[1~", key::kHome},
    {"\x1b[7~", key::kHome},       {"\x1b[1;5H", key::kHome},    {"\x1b[7^", key::kHome},
    {"\x1b[F", key::kEnd},         {"\x1bOF", key::kEnd},        {"\x1b[4~", key::kEnd},
    {"\x1b[8~", key::kEnd},        {"\x1b[1;2F", key::kEnd},     {"\x1b[5~", key::kPageUp},
    {"\x1b[5;5~", key::kPageUp},   {"\x1b[5^", key::kPageUp},    {"\x1b[6~", key::kPageDown},
    {"\x1b[6;2~", key::kPageDown}, {"\x1b[6$", key::kPageDown},  {"\x1b[2~", key::kInsert},
    {"\x1b[2;3~", key::kInsert},   {"\x1b[2@", key::kInsert},    {"\x1b[3~", key::kDelete},
    {"\x1b[3;5~", key::kDelete},   {"\x1b[3$", key::kDelete},    {"\x1bOP", key::kF1},
    {"\x1b[11~", key::kF1},        {"\x1b[[A", key::kF1},        {"\x1b[1;5P", key::kF1},
    {"\x1bO2P", key::kF1},         {"\x1bOQ", key::kF1 + 1},     {"\x1b[12~", key::kF1 + 1},
    {"\x1b[[B", key::kF1 + 1},     {"\x1bOR", key::kF1 + 2},     {"\x1b[13~", key::kF1 + 2},
    {"\x1b[[C", key::kF1 + 2},     {"\x1bOS", key::kF1 + 3},     {"\x1b[14~", key::kF1 + 3},
    {"\x1b[[D", key::kF1 + 3},     {"\x1b[1;2S", key::kF1 + 3},  {"\x1b[15~", key::kF1 + 4},
    {"\x1b[[E", key::kF1 + 4},     {"\x1b[15;2~", key::kF1 + 4}, {"\x1b[17~", key::kF1 + 5},
    {"\x1b[18~", key::kF1 + 6},    {"\x1b[19~", key::kF1 + 7},   {"\x1b[20~", key::kF1 + 8},
    {"\x1b[21~", key::kF1 + 9},    {"\x1b[21;5~", key::kF1 + 9}, {"\x1b[17^", key::kF1 + 5},
};

TEST(KeyDecoderTest, ExtendedKeysBecomeZeroAndTheirScanCode) {
  for (const KeyCase& c : kExtendedKeys) {
    // Each key followed by a letter: the whole sequence and nothing more
    // is taken, and the scan code comes on the call after the 0.
    EXPECT_EQ(decodeAll(bytesOf(c.sequence) + bytesOf("z")),
              extended(c.scanCode) + std::vector<int>{'z'})
        << "sequence ESC" << (c.sequence + 1);
  }
}

TEST(KeyDecoderTest, KeysWithoutSequences) {
  struct Case {
    std::string bytes;
    std::vector<int> codes;
  };
  const Case cases[] = {
      {"aZ7 ~", {'a', 'Z', '7', ' ', '~'}},
      {"\r", {key::kEnter}},
      {"\n", {key::kEnter}},
      {"\r\n", {key::kEnter}},  // one line end, one Enter
      {"\n\n", {key::kEnter, key::kEnter}},
      {"\r\r\n", {key::kEnter, key::kEnter}},
      {"\x08", {key::kBackspace}},
      {"\x7f", {key::kBackspace}},
      {"\t", {key::kTab}},
      {std::string("a\0b", 3), {'a', 'b'}},  // a 0 would read as an extended key
      {"\x03", {kBreakKey}},
      {"\x01\x1a", {1, kSuspendKey}},
      {"\xc3\xa9", {0x82}},      // e acute
      {"\xc3\x89", {0x90}},      // E acute
      {"\xe2\x88\x9a", {0xFB}},  // square root, the check mark
      {"\xe2\x95\x94", {0xC9}},  // double-line corner
      {"\xe2\x82\xac"
       "a",
       {'a'}},  // the euro sign has no byte
      {"\xf0\x9f\x98\x80"
       "a",
       {'a'}},
      {"\xc3"
       "a",
       {'a'}},  // lead byte without its continuation
      {"\xa9\xff\xc0\xaf"
       "a",
       {'a'}},  // stray continuation, invalid leads
      {"\xed\xa0\x80"
       "a",
       {'a'}},  // an encoded surrogate
      {"\x1bOM\x1bOp\x1bOy\x1bOk\x1bOm", {key::kEnter, '0', '9', '+', '-'}},
  };
  for (const Case& c : cases) EXPECT_EQ(decodeAll(bytesOf(c.bytes)), c.codes) << c.bytes;
}

TEST(KeyDecoderTest, EscapeAloneIsToldFromASequenceByAShortWait) {
  ScriptedBytes lone{bytesOf("\x1b") + pause + bytesOf("a")};
  EXPECT_EQ(decodeAll(lone), (std::vector<int>{key::kEscape, 'a'}));
  ASSERT_GE(lone.waits.size(), 2u);
  EXPECT_LT(lone.waits[0], 0) << "the first byte of a key is awaited without limit";
  EXPECT_GE(lone.waits[1], 10);
  EXPECT_LE(lone.waits[1], 100);

  EXPECT_EQ(decodeAll(bytesOf("\x1b") + pause), (std::vector<int>{key::kEscape}));
  EXPECT_EQ(decodeAll(bytesOf("\x1b")), (std::vector<int>{key::kEscape}));  // input ends
  EXPECT_EQ(decodeAll(bytesOf("\x1b") + pause + bytesOf("\x1b") + pause),
            (std::vector<int>{key::kEscape, key::kEscape}));
  EXPECT_EQ(decodeAll(bytesOf("\x1b\x1b") + pause), (std::vector<int>{key::kEscape, key::kEscape}));
}

TEST(KeyDecoderTest, EscapeAtOnceFollowedByAKeyIsEscapeAndThatKey) {
  struct Case {
    std::vector<int> bytes;
    std::vector<int> codes;
  };
  const std::vector<int> esc{key::kEscape};
  const Case cases[] = {
      {bytesOf("\x1bx"), esc + std::vector<int>{'x'}},  // Alt+x
      {bytesOf("\x1b\x7f"), esc + std::vector<int>{key::kBackspace}},
      {bytesOf("\x1b\x03"), esc + std::vector<int>{kBreakKey}},
      {bytesOf("\x1b\r"), esc + std::vector<int>{key::kEnter}},
      {bytesOf("\x1b\xc3\xa9"), esc + std::vector<int>{0x82}},
      {bytesOf("\x1b\x1b[A"), esc + extended(key::kUp)},  // Alt+Up
      {bytesOf("\x1b"
               "1y"),
       esc + std::vector<int>{'1', 'y'}},
      // The introducers of sequences, with nothing after them in time.
      {bytesOf("\x1b[") + pause + bytesOf("A"), esc + std::vector<int>{'[', 'A'}},
      {bytesOf("\x1bO") + pause + bytesOf("P"), esc + std::vector<int>{'O', 'P'}},
      {bytesOf("\x1b["), esc + std::vector<int>{'['}},
      {bytesOf("\x1bO\r"), esc + std::vector<int>{'O', key::kEnter}},
  };
  for (const Case& c : cases) {
    ScriptedBytes script{c.bytes};
    EXPECT_EQ(decodeAll(script), c.codes);
  }
}

TEST(KeyDecoderTest, UnknownSequencesAreSwallowedWhole) {
  const std::string sequences[] = {
      "\x1b[24~",     // F12
      "\x1b[Z",       // Shift+Tab
      "\x1b[E",       // keypad 5
      "\x1b[?1;2c",   // a terminal's answer, not a key
      "\x1b[200~",    // start of a paste
      "\x1b[1;5:3A",  // a parameter form keys are not sent in
      "\x1b[ q",      // an intermediate byte
      "\x1b[" + std::string(40, '1') + "~",
      "\x1b[9999999999999999~",  // a number far beyond any key
      "\x1b[4294967298~",        // one that would wrap around to 2 (Insert)
      "\x1b[[Z",
      "\x1bOZ",
  };
  for (const std::string& sequence : sequences)
    EXPECT_EQ(decodeAll(bytesOf(sequence) + bytesOf("k")), (std::vector<int>{'k'}))
        << "sequence ESC" << sequence.substr(1);
}

TEST(KeyDecoderTest, ASequenceCutShortLeaksNothing) {
  // The rest of a sequence that comes after the wait is typed text again.
  EXPECT_EQ(decodeAll(bytesOf("\x1b[1;5") + pause + bytesOf("A")), (std::vector<int>{'A'}));
  // A control key inside a sequence ends it and is a key of its own.
  EXPECT_EQ(decodeAll(bytesOf("\x1b[1\x03")), (std::vector<int>{kBreakKey}));
  EXPECT_EQ(decodeAll(bytesOf("\x1b[1\x1b[B")), extended(key::kDown));
  EXPECT_EQ(decodeAll(bytesOf("\x1b[[\r")), (std::vector<int>{key::kEnter}));
  // The input ending inside a sequence ends the keys.
  EXPECT_EQ(decodeAll(bytesOf("\x1b[5")), (std::vector<int>{}));
  EXPECT_EQ(decodeAll(bytesOf("\xe2\x88")), (std::vector<int>{}));
}

TEST(KeyDecoderTest, Utf8CharactersAmongOtherKeys) {
  struct Case {
    std::vector<int> bytes;
    std::vector<int> codes;
  };
  using Codes = std::vector<int>;
  const Case cases[] = {
      {bytesOf("M\xc3\xbcller, J\xc3\xb6rg"),
       {'M', 0x81, 'l', 'l', 'e', 'r', ',', ' ', 'J', 0x94, 'r', 'g'}},
      // n tilde, A umlaut, the pound sign, sharp s
      {bytesOf("\xc3\xb1\xc3\x84\xc2\xa3\xc3\x9f"), {0xA4, 0x8E, 0x9C, 0xE1}},
      {bytesOf("a\xe4\xb8\xad\xe2\x82\xac"
               "b"),
       {'a', 'b'}},  // a CJK letter and the euro sign
      {bytesOf("\xc3\xbc\x1b[A"), Codes{0x81} + extended(key::kUp)},
      {bytesOf("\x1b[B\xc3\xbc"), extended(key::kDown) + Codes{0x81}},
      {bytesOf("\x1b\xc3\xbc"), {key::kEscape, 0x81}},
      {bytesOf("\x1b\xc3\xbc") + pause, {key::kEscape, 0x81}},
      // After ESC [ or ESC O a letter starts no sequence, and one inside a
      // sequence ends it; the letter is typed either way.
      {bytesOf("\x1b[\xc3\xbc"), {key::kEscape, '[', 0x81}},
      {bytesOf("\x1bO\xc3\xa4"), {key::kEscape, 'O', 0x84}},
      {bytesOf("\x1b[1;5\xc3\xa9"), {0x82}},
      {bytesOf("\x1b[[\xc3\xa9"), {0x82}},
      // Bytes that make no character are dropped, never the key after them.
      {bytesOf("\xc3\x1b[B"), extended(key::kDown)},
      {bytesOf("\xe2\x88\x1b"), {key::kEscape}},
      {bytesOf("\xc3\r"), {key::kEnter}},
      {bytesOf("\xf0\x9f\x98\x03"), {kBreakKey}},
      {bytesOf("\x9b"
               "A\x8fOP"),
       {'A', 'O', 'P'}},  // C1 CSI and SS3 bytes start nothing
      {bytesOf("\xc0\x81\xe0\x80\xbc"
               "z"),
       {'z'}},  // overlong forms
      {bytesOf("\xf4\x90\x80\x80"
               "z"),
       {'z'}},  // beyond U+10FFFF
  };
  for (const Case& c : cases) {
    ScriptedBytes script{c.bytes};
    EXPECT_EQ(decodeAll(script), c.codes);
  }
}

TEST(KeyDecoderTest, AUtf8CharacterSplitAcrossReadsWaitsForItsRest) {
  ScriptedBytes split{bytesOf("\xe2\x95\x90x")};
  EXPECT_EQ(decodeAll(split), (std::vector<int>{0xCD, 'x'}));
  ASSERT_GE(split.waits.size(), 3u);
  EXPECT_LT(split.waits[0], 0);
  for (int i : {1, 2}) {
    EXPECT_GE(split.waits[i], 10) << "continuation " << i;
    EXPECT_LE(split.waits[i], 100) << "continuation " << i;
  }
  // A rest that comes later than the wait is no character; the next key is.
  EXPECT_EQ(decodeAll(bytesOf("\xc3") + pause +
                      bytesOf("\xbc"
                              "a")),
            (std::vector<int>{'a'}));
  EXPECT_EQ(decodeAll(bytesOf("\xe2\x95") + pause + bytesOf("\x90\x1b[C")), extended(key::kRight));
}

TEST(KeyDecoderTest, OtherLocalesTakeBytesAsTheyCome) {
  struct Case {
    std::string bytes;
    std::vector<int> codes;
  };
  const Case cases[] = {
      {"M\xfcller", {'M', 0xFC, 'l', 'l', 'e', 'r'}},
      {"\xc3\xbc", {0xC3, 0xBC}},
      {"\xe2\x82\xac", {0xE2, 0x82, 0xAC}},
      {"\x1b\xfc", {key::kEscape, 0xFC}},
      {"\xfc\x1b[A", {0xFC, key::kExtended, key::kUp}},
      {"\x1b[1\xfc", {0xFC}},
      {"\xff\x80\r", {0xFF, 0x80, key::kEnter}},
  };
  for (const Case& c : cases) EXPECT_EQ(decodeAll(bytesOf(c.bytes), false), c.codes) << c.bytes;
}

TEST(KeyDecoderTest, EndOfInputStaysEnded) {
  ScriptedBytes script{bytesOf("q")};
  KeyDecoder decoder;
  decoder.source = [&script](int timeoutMs) { return script.read(timeoutMs); };
  EXPECT_EQ(decodeKey(decoder), 'q');
  EXPECT_EQ(decodeKey(decoder), kEndOfInput);
  const std::size_t reads = script.waits.size();
  EXPECT_EQ(decodeKey(decoder), kEndOfInput);
  EXPECT_EQ(nextLineByte(decoder), kEndOfBytes);
  EXPECT_EQ(script.waits.size(), reads) << "an ended source is not asked again";
}

TEST(KeyDecoderTest, LineInputAfterKeysSkipsTheRestOfALineEnd) {
  ScriptedBytes script{bytesOf("y\r\nab\n\x1b\x1bq")};
  KeyDecoder decoder;
  decoder.source = [&script](int timeoutMs) { return script.read(timeoutMs); };
  EXPECT_EQ(decodeKey(decoder), 'y');
  EXPECT_EQ(decodeKey(decoder), key::kEnter);
  // The LF of the CR LF was part of that Enter.
  EXPECT_EQ(nextLineByte(decoder), 'a');
  EXPECT_EQ(nextLineByte(decoder), 'b');
  EXPECT_EQ(nextLineByte(decoder), '\n');
  EXPECT_EQ(decodeKey(decoder), key::kEscape);
  // The bytes the decoder read ahead come first.
  EXPECT_EQ(nextLineByte(decoder), 0x1b);
  EXPECT_EQ(nextLineByte(decoder), 'q');
  EXPECT_EQ(nextLineByte(decoder), kEndOfBytes);
}

}  // namespace
