/*
 * Puts the scratch directory, screen, record store and console backend into a known state before a
 * test and takes them down after it.
 */
#include "tests/support/fixtures.h"

#include <string>

#include "console/screen.h"
#include "screens/listing_pager.h"
#include "store/lists.h"
#include "text/cp437.h"

void ConsoleTest::SetUp() {
  scratch = new ScratchDirectory(ScratchDirectory::kMakeCurrent);
  resetScreen();
  resetRecordStore();
  listingRow = 0;
  setConsoleBackend(&console);
}

void ConsoleTest::TearDown() {
  // The backend is a member of the fixture, so it is uninstalled before it dies.
  setConsoleBackend(nullptr);
  resetRecordStore();
  delete scratch;
  scratch = nullptr;
}

std::string ConsoleTest::row(int screenRow) { return screenRowText(screenRow); }

std::string ConsoleTest::textAt(int screenRow, int screenColumn, int length) {
  std::string text;
  // Column kScreenColumns is the last; a longer request is cut there.
  for (int c = screenColumn; c < screenColumn + length && c <= kScreenColumns; ++c)
    text += cp437ToUtf8(screenCell(screenRow, c));
  return text;
}
