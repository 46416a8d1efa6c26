/*
 * Strips a scripted backend for timing; waits must outlive the hook that appends to it.
 */
#include "bench/timed_console.h"

#include "bench/measure.h"

void makeTimedConsole(ScriptedBackend& console, std::vector<double>* waits) {
  console.keepScreens(false);
  console.keepOutput(false);
  console.onKeyWait = nullptr;
  if (waits) console.onKeyWait = [waits] { waits->push_back(nowSeconds()); };
}
