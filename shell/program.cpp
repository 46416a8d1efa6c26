#include "shell/program.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/clock.h"
#include "console/backend.h"
#include "console/ending_signal.h"
#include "console/keys.h"
#include "console/screen.h"
#include "login/login.h"
#include "shell/commands.h"
#include "shell/dispatcher.h"
#include "shell/menus.h"
#include "shell/start_screen.h"
#include "shell/store_lock.h"
#include "store/record_files.h"
#include "text/banner.h"

namespace {

// The main menu and its commands, until Esc has saved the records.
void runMainMenu() {
  for (;;) {
    const int choice = mainMenu();
    if (choice != 0) {
      dispatchCommand(choice);
      continue;
    }
    if (saveRecords()) return;
    showSaveFailure();
    readKey();
  }
}

void clearForTheShell() {
  clearWholeScreen();
  showCursor();
}

// A hang-up or termination: the records are saved as at Esc, whether or
// not that works the terminal is given back, and the exit status tells the
// signal, or 1 when the save failed, with a line on standard error naming
// the file and the error (written once the terminal is restored, so that it
// is not lost with the full screen).
[[noreturn]] void endOnSignal(int signalNumber) {
  const bool saved = saveRecords();
  clearForTheShell();
  if (saved) endProgram(128 + signalNumber);
  const SaveFailure failure = lastSaveFailure();
  const std::string line =
      "payrota: could not save " + failure.file + ": " + std::strerror(failure.error) + "\n";
  endProgram(1, nullptr, line.c_str());
}

}  // namespace

void runPayrota() {
  const std::time_t startTime = currentTime();
  hideCursor();
  printText("%s\n\n", kBannerLine);
  // Held until the program ends: runPayrota does not return.
  StoreLockHolder holder;
  const StoreLock lock = takeStoreLock(&holder);
  if (lock != StoreLock::kHeld) {
    if (lock == StoreLock::kInUse)
      printText("%s", kStoreInUseMessage);
    else
      std::fputs(unopenableStoreLine(errno).c_str(), stderr);
    showCursor();
    endProgram(1);
  }
  login();
  try {
    // Once the start screen has loaded the records, SIGHUP and SIGTERM save
    // them (it arms them).
    showStartScreen(startTime);
    runMainMenu();
  } catch (const EndingSignal& ending) {
    endOnSignal(ending.signalNumber);
  }
  // A signal that came during the last save ends the run as its own.
  clearForTheShell();
  const int signalNumber = pendingEndingSignal();
  endProgram(signalNumber ? 128 + signalNumber : 0);
}
