// The signals that end a run whose records are held in memory: SIGHUP (the
// terminal is gone) and SIGTERM (the system is going down).
//
// Until armEndingSignals they end the program at once, as the system's
// default does, and nothing is written. Once the program has armed them,
// the backend's handler only notes the signal (noteEndingSignal); the key
// wait in progress, or the next one, throws EndingSignal instead of giving
// a key, and the stack unwinds to the program's top, the one place that
// catches it: it saves the records and ends with 128 + signalNumber. Work
// between two key waits, such as a save, runs to its end first.
#pragma once

struct EndingSignal {
  int signalNumber;
};

// From now on SIGHUP and SIGTERM are noted, not fatal.
void armEndingSignals();
bool endingSignalsArmed();

// Async-signal-safe. Keeps the first signal noted.
void noteEndingSignal(int signalNumber);
// The signal noted since the arming, or 0.
int pendingEndingSignal();

// Throws EndingSignal when the signals are armed and one is pending; every
// backend calls it at each key wait.
void throwIfEnding();

// Back to the state of a program's start: not armed, nothing noted.
void resetEndingSignals();
