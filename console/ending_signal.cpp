#include "console/ending_signal.h"

#include <csignal>

namespace {

// The terminal's signal handler reads armed and writes pending, so both are
// volatile sig_atomic_t objects of their own: the only state a handler may
// share with the program. They belong to no backend: the terminal and the
// scripted backend note signals alike.
volatile std::sig_atomic_t armed = 0;
volatile std::sig_atomic_t pending = 0;

}  // namespace

void armEndingSignals() { armed = 1; }

bool endingSignalsArmed() { return armed != 0; }

void noteEndingSignal(int signalNumber) {
  if (pending == 0) pending = signalNumber;
}

int pendingEndingSignal() { return pending; }

void throwIfEnding() {
  if (armed && pending) throw EndingSignal{pending};
}

void resetEndingSignals() {
  armed = 0;
  pending = 0;
}
