// A model of the terminal the benchmark drives: an xterm-like terminal of
// 25 rows and 80 columns in a UTF-8 locale. It follows the bytes a program
// sends and keeps what the screen shows, where the cursor stands and
// whether it is shown, so that the cells a key changed can be counted. It
// knows the control sequences that ncurses and the screen drawer send under
// the terminal names measured (xterm, screen, tmux, vt100); anything else
// stops the run,
// so that no count is made on a wrong picture. A repeat (rep) stops it too:
// many terminals that answer to the name do not carry it out.
#pragma once

#include <algorithm>
#include <string>

inline constexpr int kModelRows = 25;
inline constexpr int kModelColumns = 80;

// A glyph as the UTF-8 bytes that wrote it.
struct Glyph {
  char bytes[4] = {' '};
  int size = 1;
  bool operator==(const Glyph& other) const {
    return size == other.size && std::equal(bytes, bytes + size, other.bytes);
  }
};

struct TerminalState {
  Glyph cells[kModelRows][kModelColumns];
  int row = 1;     // 1..25
  int column = 1;  // 1..80
  // After a glyph in column 80 the cursor waits there to wrap.
  bool pendingWrap = false;
  bool cursorVisible = true;
};

class TerminalModel {
 public:
  TerminalModel();
  void feed(const std::string& bytes);
  const TerminalState& state() const { return state_; }
  // The screen row as UTF-8 text, for messages.
  std::string rowText(int row) const;

 private:
  void control(unsigned char byte);
  void escape(unsigned char final);
  void csi(const std::string& parameters, char final);
  void print(const Glyph& glyph);
  void lineFeed();
  void scrollUp(int top, int bottom, int count);
  void scrollDown(int top, int bottom, int count);
  void blank(int row, int from, int to);

  enum class Mode { kGround, kEscape, kCharset, kCsi };
  TerminalState state_;
  Mode mode_ = Mode::kGround;
  std::string sequence_;
  Glyph glyph_;        // a UTF-8 glyph being read
  int glyphLeft_ = 0;  // its bytes still to come
  int scrollTop_ = 1;
  int scrollBottom_ = kModelRows;
  bool insertMode_ = false;
  bool autoWrap_ = true;
  int savedRow_ = 1;
  int savedColumn_ = 1;
};
