// Holds back the signals that end a program (SIGINT, SIGTERM, SIGHUP,
// SIGQUIT) for the life of the object, so that a save or a password write
// that has begun is finished (or undone) before the signal takes effect;
// one that arrived meanwhile is delivered when the object goes. Nothing
// that waits for a key may run while they are held.
#pragma once

#include <signal.h>

class HeldEndingSignals {
 public:
  HeldEndingSignals();
  ~HeldEndingSignals();
  HeldEndingSignals(const HeldEndingSignals&) = delete;
  HeldEndingSignals& operator=(const HeldEndingSignals&) = delete;

 private:
  sigset_t before_;
};
