#include "console/ending_signal.h"

#include <csignal>

namespace {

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
