// The scripted backend (console/scripted_backend.h) as the in-process
// benchmarks time screens on it: it keeps no screen copy and no output, so
// a key wait costs what the program costs, and it can note the time of
// every key wait, so the time a key took is the gap between the wait that
// handed it out and the next wait. Running out of keys throws
// ScriptExhausted and endProgram throws ProgramEnded; the benchmark's main
// stops the run on either.
#pragma once

#include <vector>

#include "console/scripted_backend.h"

// Makes console lean; with waits, appends the time of each key wait (in
// seconds) to it from now on.
void makeTimedConsole(ScriptedBackend& console, std::vector<double>* waits = nullptr);
