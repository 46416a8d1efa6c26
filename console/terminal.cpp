#include "console/terminal.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "base/pending_temporary.h"
#include "base/write_all.h"
#include "console/backend.h"
#include "console/ending_signal.h"
#include "console/key_decoder.h"
#include "console/screen.h"
#include "console/terminal_escapes.h"
#include "console/terminal_screen.h"
#include "text/cp437.h"

// Keys are read as raw bytes from standard input and decoded by
// console/key_decoder.h in both modes, also under ncurses (which is used for
// output only, with keypad off). One tested mapping then serves the
// teletype, the full screen and piped input alike: it knows the xterm,
// VT220, rxvt and Linux-console forms and xterm's modifier parameters
// whatever the terminfo entry lists, tells a lone Esc by its own short wait
// rather than ncurses' ESCDELAY, maps UTF-8 to code page 437 the same way
// for keys and lines (in a UTF-8 locale; in others bytes are taken as they
// come), and no ncurses input buffer can hold bytes back from the line
// input that follows key input.

namespace {

// What the signal handlers read and write, all in this one object: set up
// by start() before any handler is installed and never changed afterwards,
// except the flags. The flags are volatile sig_atomic_t, the only kind of
// object a handler may write and the program then read.
struct HandlerState {
  int modesFd = -1;              // the terminal whose modes are restored
  struct termios savedModes {};  // its modes at start-up
  bool outputIsTerminal = false;
  TerminalEscapes escapes{};
  volatile sig_atomic_t inFullScreen = 0;
  // Set by the handlers of the signals that the key wait answers; each
  // handler then writes a byte into the wake pipe, so that a wait in poll
  // returns at once.
  volatile sig_atomic_t resizePending = 0;
  volatile sig_atomic_t suspendPending = 0;    // SIGTSTP from outside
  volatile sig_atomic_t continuedPending = 0;  // SIGCONT
  int wakePipe[2] = {-1, -1};
};

HandlerState shared;

// Async-signal-safe: termios, then the precomputed escapes.
void restoreModesAndCursor() {
  if (shared.modesFd >= 0) tcsetattr(shared.modesFd, TCSANOW, &shared.savedModes);
  if (!shared.outputIsTerminal) return;
  const TerminalEscapes& escapes = shared.escapes;
  if (shared.inFullScreen)
    writeAll(STDOUT_FILENO, escapes.leaveFullScreen, escapes.leaveFullScreenLength);
  writeAll(STDOUT_FILENO, escapes.showCursor, escapes.showCursorLength);
}

void onFatalSignal(int signalNumber) {
  const int savedErrno = errno;
  restoreModesAndCursor();
  // A report being written leaves no temporary behind.
  removePendingTemporary();
  // SA_RESETHAND has put back the default disposition, SA_NODEFER lets the
  // signal through at once: the program dies of it, as the shell expects.
  raise(signalNumber);
  errno = savedErrno;
}

void wakeKeyWait() {
  const int savedErrno = errno;
  const char byte = 0;
  if (shared.wakePipe[1] >= 0) {
    const ssize_t ignored = ::write(shared.wakePipe[1], &byte, 1);
    (void)ignored;
  }
  errno = savedErrno;
}

// SIGHUP and SIGTERM: fatal like SIGINT until the program has armed them
// (console/ending_signal.h); from then on only noted for the key wait.
void onEndingSignal(int signalNumber) {
  if (!endingSignalsArmed()) {
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signalNumber, &fallback, nullptr);
    onFatalSignal(signalNumber);
    return;
  }
  noteEndingSignal(signalNumber);
  wakeKeyWait();
}

void onResize(int) {
  shared.resizePending = 1;
  wakeKeyWait();
}

void onSuspend(int) {
  shared.suspendPending = 1;
  wakeKeyWait();
}

void onContinue(int) {
  shared.continuedPending = 1;
  wakeKeyWait();
}

// A signal ignored from the start (nohup, a background job) stays ignored.
void installHandler(int signalNumber, void (*handler)(int), int flags) {
  struct sigaction current {};
  if (sigaction(signalNumber, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) return;
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  sigaction(signalNumber, &action, nullptr);
}

class TerminalBackend : public ConsoleBackend {
 public:
  void start(const TerminalEscapes* escapes);
  void written(const char* bytes, std::size_t count) override;
  int nextKey() override;
  bool typesCodePage437Letters() const override { return utf8_; }
  bool readInputLine(std::string* line) override;
  void beginFullScreen() override;
  [[noreturn]] void endProgram(int status, const char* lastMessage, const char* errorLine) override;
  void restore();

 private:
  int readByte(int timeoutMs);
  void awaitHangUp();
  void answerSignals();
  void suspend();
  void takeTerminalBack();
  void enterKeyMode();
  void leaveKeyMode();
  void showTeletypeCursor();
  // Kept out of line: written, called for every field a screen prints, only
  // tests the mode in full screen.
  [[gnu::noinline]] void writeTeletype(const char* bytes, std::size_t count);
  [[noreturn]] void breakProgram();

  bool utf8_ = false;
  bool inputIsTerminal_ = false;
  bool fullScreen_ = false;
  bool keyMode_ = false;
  struct termios modesBeforeKeys_ {};
  struct termios keyModes_ {};
  bool restored_ = false;
  bool teletypeCursorKnown_ = false;
  bool teletypeCursorVisible_ = true;
  KeyDecoder decoder_;
  // Bytes read from standard input and not yet handed to the decoder.
  unsigned char readBytes_[64] = {};
  std::size_t readAhead_ = 0;
  std::size_t readEnd_ = 0;
  TerminalScreen screen_;
  // False when SIGTSTP was ignored at start-up (no job control to continue
  // a stopped program): then Ctrl-Z does nothing.
  bool suspendAllowed_ = true;
};

TerminalBackend backend;

// escapes: TERM's, when the caller has looked them up already.
void TerminalBackend::start(const TerminalEscapes* escapes) {
  // The user's locale picks the terminal's character set and the language
  // of the system's error texts, nothing else: numbers are typed, shown and
  // written into the reports with a decimal point (LC_NUMERIC stays "C"), so
  // a comma locale can neither change the files nor misread "250.5". The
  // other categories are never consulted and are not loaded.
  std::setlocale(LC_CTYPE, "");
  std::setlocale(LC_MESSAGES, "");
  utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  inputIsTerminal_ = isatty(STDIN_FILENO) == 1;
  shared.outputIsTerminal = isatty(STDOUT_FILENO) == 1;
  const int fd = inputIsTerminal_ ? STDIN_FILENO : shared.outputIsTerminal ? STDOUT_FILENO : -1;
  if (fd >= 0 && tcgetattr(fd, &shared.savedModes) == 0) shared.modesFd = fd;
  shared.escapes = escapes ? *escapes : lookUpTerminalEscapes();
  if (pipe(shared.wakePipe) == 0) {
    for (int end : shared.wakePipe) {
      fcntl(end, F_SETFL, fcntl(end, F_GETFL) | O_NONBLOCK);
      fcntl(end, F_SETFD, FD_CLOEXEC);
    }
  } else {
    shared.wakePipe[0] = shared.wakePipe[1] = -1;
  }
  decoder_.source = [this](int timeoutMs) { return readByte(timeoutMs); };
  decoder_.utf8 = utf8_;
  // Installed before ncurses starts, which then adds no handlers of its own.
  installHandler(SIGINT, onFatalSignal, SA_RESETHAND | SA_NODEFER);
  installHandler(SIGTERM, onEndingSignal, SA_NODEFER | SA_RESTART);
  installHandler(SIGHUP, onEndingSignal, SA_NODEFER | SA_RESTART);
  installHandler(SIGWINCH, onResize, SA_RESTART);
  struct sigaction stop {};
  suspendAllowed_ = sigaction(SIGTSTP, nullptr, &stop) != 0 || stop.sa_handler != SIG_IGN;
  installHandler(SIGTSTP, onSuspend, SA_RESTART);
  installHandler(SIGCONT, onContinue, SA_RESTART);
}

void TerminalBackend::written(const char* bytes, std::size_t count) {
  if (!fullScreen_) writeTeletype(bytes, count);  // the full screen is shown at the next key wait
}

void TerminalBackend::writeTeletype(const char* bytes, std::size_t count) {
  std::string text;
  text.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const unsigned char byte = static_cast<unsigned char>(bytes[i]);
    if (byte == '\n' || byte == '\r')
      text += static_cast<char>(byte);
    else if (utf8_)
      text += cp437ToUtf8(byte);
    else
      text += cp437ToAscii(byte);
  }
  writeAll(STDOUT_FILENO, text.data(), text.size());
}

// The decoder's byte source: standard input, with the signals noted by the
// handlers answered at once while a key (or a typed line) is awaited. In
// full screen one read takes all the bytes there are (a key's whole
// sequence), which are then handed out one by one; a teletype reads byte
// by byte, so that a typed line is left to the terminal's line editing.
int TerminalBackend::readByte(int timeoutMs) {
  for (;;) {
    answerSignals();
    if (readAhead_ < readEnd_) return readBytes_[readAhead_++];
    struct pollfd watched[2] = {{STDIN_FILENO, POLLIN, 0}, {shared.wakePipe[0], POLLIN, 0}};
    const nfds_t count = shared.wakePipe[0] >= 0 ? 2 : 1;
    const int ready = poll(watched, count, timeoutMs);
    if (ready < 0) {
      if (errno == EINTR) continue;
      return kEndOfBytes;
    }
    if (ready == 0) return kNoByte;
    if (count == 2 && (watched[1].revents & POLLIN)) {
      char drained[64];
      while (::read(shared.wakePipe[0], drained, sizeof drained) > 0) {
      }
      continue;  // the flags first; the input is still there
    }
    if (watched[0].revents & POLLNVAL) return kEndOfBytes;
    if (watched[0].revents & (POLLIN | POLLHUP | POLLERR)) {
      const ssize_t got = ::read(STDIN_FILENO, readBytes_, fullScreen_ ? sizeof readBytes_ : 1);
      if (got > 0) {
        readAhead_ = 1;
        readEnd_ = static_cast<std::size_t>(got);
        return readBytes_[0];
      }
      if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      return kEndOfBytes;
    }
  }
}

// A closed terminal window shows first as the end of input; its SIGHUP may
// follow a moment later. Once the save on a hang-up is armed, a short wait
// for it lets a closed window save the records too.
void TerminalBackend::awaitHangUp() {
  if (!endingSignalsArmed() || !inputIsTerminal_ || shared.wakePipe[0] < 0) return;
  constexpr long kHangUpWaitMs = 500;
  struct timespec start {};
  clock_gettime(CLOCK_MONOTONIC, &start);
  for (;;) {
    throwIfEnding();
    struct timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const long waited =
        (now.tv_sec - start.tv_sec) * 1000L + (now.tv_nsec - start.tv_nsec) / 1000000L;
    if (waited >= kHangUpWaitMs) return;
    struct pollfd wake = {shared.wakePipe[0], POLLIN, 0};
    if (poll(&wake, 1, static_cast<int>(kHangUpWaitMs - waited)) > 0) {
      char drained[64];
      while (::read(shared.wakePipe[0], drained, sizeof drained) > 0) {
      }
    }
  }
}

// A hang-up or termination once armed, a suspend from outside, a continue
// after a stop, a resize: each is answered where the program waits, never
// inside a handler.
void TerminalBackend::answerSignals() {
  throwIfEnding();
  if (shared.suspendPending) {
    shared.suspendPending = 0;
    suspend();
  }
  if (shared.continuedPending) {
    shared.continuedPending = 0;
    takeTerminalBack();
  }
  if (shared.resizePending) {
    shared.resizePending = 0;
    if (fullScreen_) {
      screen_.noteResized();
      screen_.show();
    }
  }
}

// Stops the program as the shell's Ctrl-Z would, with the terminal as it
// was found (the full screen left, the modes of start-up, the cursor
// shown). When the program is continued the terminal is taken back as it
// was: the same modes and, in full screen, a new screen painted whole.
void TerminalBackend::suspend() {
  if (!suspendAllowed_) return;
  std::fflush(stdout);
  struct termios modesNow {};
  const bool modesKnown = shared.modesFd >= 0 && tcgetattr(shared.modesFd, &modesNow) == 0;
  const bool wasFullScreen = fullScreen_;
  if (wasFullScreen) {
    screen_.stop();
    fullScreen_ = false;
    shared.inFullScreen = 0;
  }
  restoreModesAndCursor();

  struct sigaction stop {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  sigaction(SIGTSTP, &stop, nullptr);
  sigset_t stopSignal;
  sigemptyset(&stopSignal);
  sigaddset(&stopSignal, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &stopSignal, nullptr);
  raise(SIGTSTP);  // stopped here until SIGCONT
  installHandler(SIGTSTP, onSuspend, SA_RESTART);

  if (wasFullScreen && screen_.start(utf8_)) {
    fullScreen_ = true;
    shared.inFullScreen = 1;
    keyMode_ = false;  // the new screen's modes are the ones to return to
    enterKeyMode();
    screen_.show();
  } else {
    if (wasFullScreen) {  // no new screen: a teletype from here on
      keyMode_ = false;
      enterKeyMode();
    } else if (modesKnown) {
      tcsetattr(shared.modesFd, TCSANOW, &modesNow);
    }
    teletypeCursorKnown_ = false;
    showTeletypeCursor();
  }
  shared.continuedPending = 0;  // this continue is answered
}

// After a stop the program did not ask for (SIGSTOP), the shell may have
// changed the modes and written over the screen: both are set again.
void TerminalBackend::takeTerminalBack() {
  if (keyMode_) tcsetattr(STDIN_FILENO, TCSANOW, &keyModes_);
  if (fullScreen_) {
    screen_.noteResized();
    screen_.show();
  } else {
    teletypeCursorKnown_ = false;
    showTeletypeCursor();
  }
}

// Unechoed single bytes, Ctrl-C as a byte, no flow control keys; the rest
// of the modes as they are (in full screen: as ncurses set them).
void TerminalBackend::enterKeyMode() {
  if (!inputIsTerminal_ || keyMode_) return;
  if (tcgetattr(STDIN_FILENO, &modesBeforeKeys_) != 0) return;
  struct termios modes = modesBeforeKeys_;
  modes.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
  modes.c_iflag &= ~static_cast<tcflag_t>(IXON);
  modes.c_cc[VMIN] = 1;
  modes.c_cc[VTIME] = 0;
  tcsetattr(STDIN_FILENO, TCSANOW, &modes);
  keyModes_ = modes;
  keyMode_ = true;
}

void TerminalBackend::leaveKeyMode() {
  if (!keyMode_) return;
  tcsetattr(STDIN_FILENO, TCSANOW, &modesBeforeKeys_);
  keyMode_ = false;
}

// The teletype shows or hides the terminal's cursor as the console's cursor
// is; every way out shows it again (restoreModesAndCursor).
void TerminalBackend::showTeletypeCursor() {
  if (!shared.outputIsTerminal) return;
  const bool visible = cursorVisible();
  if (teletypeCursorKnown_ && visible == teletypeCursorVisible_) return;
  if (visible)
    writeAll(STDOUT_FILENO, shared.escapes.showCursor, shared.escapes.showCursorLength);
  else
    writeAll(STDOUT_FILENO, shared.escapes.hideCursor, shared.escapes.hideCursorLength);
  teletypeCursorKnown_ = true;
  teletypeCursorVisible_ = visible;
}

int TerminalBackend::nextKey() {
  if (decoder_.pendingScanCode >= 0) return decodeKey(decoder_);
  throwIfEnding();  // also before keys typed ahead
  std::fflush(stdout);
  if (fullScreen_)
    screen_.show();
  else
    showTeletypeCursor();
  enterKeyMode();
  int code = 0;
  for (;;) {
    code = decodeKey(decoder_);
    if (code == kBreakKey) breakProgram();
    if (code == kEndOfInput) {
      awaitHangUp();
      endProgram(1, nullptr, nullptr);
    }
    // Ctrl-Z from the keyboard; in input that is no terminal it is no key.
    if (code == kSuspendKey) {
      if (inputIsTerminal_) suspend();
      continue;
    }
    // While the notice hides the screen, keys would act unseen: drop them.
    if (fullScreen_ && screen_.tooSmall()) {
      decoder_.pendingScanCode = -1;
      continue;
    }
    break;
  }
  if (!fullScreen_) leaveKeyMode();
  return code;
}

bool TerminalBackend::readInputLine(std::string* line) {
  std::fflush(stdout);
  // The terminal echoes and edits the line in its start-up modes.
  struct termios modesNow {};
  const bool switchModes = shared.modesFd == STDIN_FILENO &&
                           tcgetattr(STDIN_FILENO, &modesNow) == 0 &&
                           tcsetattr(STDIN_FILENO, TCSANOW, &shared.savedModes) == 0;
  std::string bytes;
  bool gotAny = false;
  for (;;) {
    const int byte = nextLineByte(decoder_);
    if (byte == kEndOfBytes) break;
    gotAny = true;
    if (byte == '\n') break;
    bytes += static_cast<char>(byte);
  }
  if (switchModes) tcsetattr(STDIN_FILENO, TCSANOW, &modesNow);
  if (!gotAny) return false;
  if (!bytes.empty() && bytes.back() == '\r') bytes.pop_back();
  *line = utf8_ ? utf8TextToCp437(bytes) : bytes;
  return true;
}

void TerminalBackend::beginFullScreen() {
  if (fullScreen_) return;
  std::fflush(stdout);
  leaveKeyMode();
  // Output that is not a terminal, or a terminal that cannot be driven
  // (unknown, or without cursor addressing), stays a teletype.
  if (!shared.outputIsTerminal || !shared.escapes.fullScreenPossible || !screen_.start(utf8_))
    return;
  fullScreen_ = true;
  shared.inFullScreen = 1;
  // Keys typed ahead must not be echoed over the screen: the key mode
  // stays on for the whole full screen.
  enterKeyMode();
}

void TerminalBackend::restore() {
  if (restored_) return;
  restored_ = true;
  std::fflush(stdout);
  if (fullScreen_) {
    screen_.stop();
    fullScreen_ = false;
  }
  // endwin has left the alternate screen; leaving it twice would move the
  // cursor back to where the full screen began.
  shared.inFullScreen = 0;
  keyMode_ = false;
  restoreModesAndCursor();
}

void TerminalBackend::endProgram(int status, const char* lastMessage, const char* errorLine) {
  // A message printed on the full screen goes with it; print it again on the
  // restored terminal. A teletype shows it still.
  const bool messageLost = fullScreen_;
  restore();
  if (lastMessage && messageLost) written(lastMessage, std::strlen(lastMessage));
  if (errorLine) std::fputs(errorLine, stderr);
  std::exit(status);
}

void TerminalBackend::breakProgram() {
  restore();
  // The break abandons a report being written: its temporary goes, the
  // previous report stays.
  removePendingTemporary();
  signal(SIGINT, SIG_DFL);
  sigset_t interrupt;
  sigemptyset(&interrupt);
  sigaddset(&interrupt, SIGINT);
  sigprocmask(SIG_UNBLOCK, &interrupt, nullptr);
  raise(SIGINT);
  _exit(128 + SIGINT);
}

void restoreAtExit() { backend.restore(); }

void install(const TerminalEscapes* escapes) {
  backend.start(escapes);
  std::atexit(restoreAtExit);
  setConsoleBackend(&backend);
}

}  // namespace

void installTerminalBackend() { install(nullptr); }

void installTerminalBackend(const TerminalEscapes& escapes) { install(&escapes); }
