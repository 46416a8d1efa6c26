/*
 * Blocks the four signals and later restores the saved mask, so an inner object leaves an outer
 * one's block standing.
 */
#include "base/held_signals.h"

#include <initializer_list>

HeldEndingSignals::HeldEndingSignals() {
  sigset_t ending;
  sigemptyset(&ending);
  for (int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&ending, signalNumber);
  sigprocmask(SIG_BLOCK, &ending, &before_);
}

HeldEndingSignals::~HeldEndingSignals() { sigprocmask(SIG_SETMASK, &before_, nullptr); }
