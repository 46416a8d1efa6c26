#include "shell/program.h"

#include "access/login.h"
#include "base/clock.h"
#include "console/backend.h"
#include "console/banner.h"
#include "console/keys.h"
#include "console/screen.h"
#include "shell/dispatcher.h"
#include "shell/menus.h"
#include "shell/start_screen.h"
#include "shell/store_lock.h"
#include "store/record_files.h"

void runPayrota() {
  const std::time_t startTime = currentTime();
  hideCursor();
  printText("%s\n\n", kBannerLine);
  if (!lockStore()) {
    printText("%s", kStoreInUseMessage);
    showCursor();
    endProgram(1);
  }
  login();
  showStartScreen(startTime);
  for (;;) {
    const int choice = mainMenu();
    if (choice != 0) {
      dispatchCommand(choice);
      continue;
    }
    if (saveRecords()) break;
    showSaveFailure();
    readKey();
  }
  clearWholeScreen();
  showCursor();
  endProgram(0);
}
