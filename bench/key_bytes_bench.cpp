// Bytes the main program sends to its terminal for single keys, against the
// least bytes the change on screen needs with the control strings of that
// terminal (bench/least_update.h). The program runs on a pseudo-terminal
// under each terminal name in turn; a model of the terminal
// (bench/terminal_model.h) follows everything it sends, so the pictures
// before and after each key are known.
#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_failure.h"
#include "bench/bench_groups.h"
#include "bench/bench_table.h"
#include "bench/least_update.h"
#include "bench/measure.h"
#include "bench/pty_session.h"
#include "bench/terminal_model.h"

namespace {

constexpr double kQuietSeconds = 0.25;
// Rounds of the hours list, each ending with one Esc: every key has at
// least this many samples.
constexpr int kCycles = kLeastRuns;
const std::string kDown = "\x1b[B";
const std::string kPageDown = "\x1b[6~";

enum Measured { kDownKey, kPageDownKey, kTypedKey, kEscapeKey, kMeasuredKeys };

// The operations, after the terminal's name.
const char* const kOperations[kMeasuredKeys] = {"Down", "Page Down", "a digit typed",
                                                "Esc to the menu"};

// The terminal names measured: an xterm, the two terminal multiplexers
// (without ech) and the plainest of them (without ech, hpa, vpa or civis).
const char* const kTerminals[] = {"xterm-256color", "screen", "tmux-256color", "vt100"};

struct Samples {
  std::vector<double> sent;
  std::vector<double> least;
};

class KeyDriver {
 public:
  KeyDriver(const BenchStore& store, const std::string& term, const TerminalCosts& costs)
      : payrota_(store.directory.path(), {programPath("payrota")}, term), costs_(costs) {}

  // Types keys, waits for text (when given) and for the output to settle,
  // and takes everything sent into the model.
  void press(const std::string& keys, const std::string& waitFor = "") {
    payrota_.type(keys);
    if (!waitFor.empty() && !payrota_.readUntil(waitFor, 30))
      benchFailed("payrota did not show \"" + waitFor + "\"");
    payrota_.readUntilQuiet(kQuietSeconds, 30);
    catchUp();
  }
  void measure(const std::string& key, Samples& samples) {
    const TerminalState before = model_.state();
    const std::size_t start = payrota_.output().size();
    press(key);
    samples.sent.push_back(static_cast<double>(payrota_.output().size() - start));
    samples.least.push_back(leastUpdateBytes(costs_, before, model_.state()));
  }
  // Stops the run unless the model's screen row holds text.
  void expectRow(int row, const std::string& text) {
    if (model_.rowText(row).find(text) == std::string::npos)
      benchFailed("the terminal model shows \"" + model_.rowText(row) + "\" where \"" + text +
                  "\" should stand");
  }
  PtySession& program() { return payrota_; }

 private:
  void catchUp() {
    model_.feed(payrota_.output().substr(fed_));
    fed_ = payrota_.output().size();
  }
  PtySession payrota_;
  const TerminalCosts& costs_;
  TerminalModel model_;
  std::size_t fed_ = 0;
};

}  // namespace

void benchKeyBytes(const BenchStore& store) {
  for (const char* term : kTerminals) {
    static TerminalCosts costs;
    if (!terminalCostsOf(term, costs)) {
      addBenchNote(std::string("bytes per key: terminfo has no entry for ") + term +
                   "; not measured");
      continue;
    }
    KeyDriver driver(store, term, costs);
    if (!driver.program().readUntil("Enter Password.", 10))
      benchFailed("payrota showed no password prompt");
    driver.press(std::string(kBenchPassword) + "\r", "press any key to continue...");
    driver.press(" ", "Main Menu");
    driver.press("2", "Daily Hours Maintenance");
    Samples samples[kMeasuredKeys];
    for (int cycle = 0; cycle < kCycles; ++cycle) {
      driver.press("1", "Reg hrs");
      driver.expectRow(3, "Department   Employee");
      for (int i = 0; i < 2; ++i) driver.measure(kDown, samples[kDownKey]);
      for (int i = 0; i < 2; ++i) driver.measure(kPageDown, samples[kPageDownKey]);
      driver.press("\r", "Hours:");
      driver.measure("8", samples[kTypedKey]);
      driver.measure("5", samples[kTypedKey]);
      driver.press("\r0\r0\r0\r");
      driver.measure("\x1b", samples[kEscapeKey]);
      driver.expectRow(9, "Daily Hours Maintenance");
    }
    for (int m = 0; m < kMeasuredKeys; ++m) {
      char operation[64];
      std::snprintf(operation, sizeof operation, "bytes %s: %s", term, kOperations[m]);
      addBenchRow({operation, store.employees, Unit::kBytes, median(samples[m].sent),
                   median(samples[m].least), 1.1, static_cast<int>(samples[m].sent.size()),
                   "the fewest bytes that turn the picture before the key into the one after "
                   "it with the control strings of the terminal's terminfo entry"});
    }
  }
}
