/*
 * Builds and reads back list screens for the tests: expected rows are composed as byte strings,
 * the current screen is read cell by cell or as text, and earlier screens come from the copies
 * kept at key waits.
 */
#include "tests/screens/screens_fixture.h"

#include <cstdio>

#include "console/screen.h"
#include "store/lists.h"

std::string screenLine(std::initializer_list<std::pair<int, std::string>> pieces) {
  std::string line(kScreenColumns, ' ');
  for (const auto& [column, text] : pieces) line.replace(column - 1, text.size(), text);
  // A text running past the last column lengthens the line in replace, so it is cut back here.
  line.resize(kScreenColumns);
  return line;
}

void ScreensTest::SetUp() {
  ConsoleTest::SetUp();
  setTextWindow(kListWindow);
}

void ScreensTest::addNumberedRecords(int count) {
  for (int i = 1; i <= count; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "E%02d", i);
    addRecord("D", name);
  }
}

EmployeeRecord* ScreensTest::recordAt(int position) {
  // currentEmployee itself stays put; only a local pointer walks to the head and then forward.
  EmployeeRecord* record = currentEmployee;
  while (record && record->prev) record = record->prev;
  for (int i = 0; i < position && record; ++i) record = record->next;
  return record;
}

int ScreensTest::markedRow() {
  int found = 0;
  for (int r = 1; r <= 10; ++r) {
    if (screenCell(kListWindow.top + r - 1, kListWindow.left) != 0xFB) continue;
    EXPECT_EQ(found, 0) << "a second marker on list row " << r;
    found = r;
  }
  return found;
}

std::string ScreensTest::statisticsName(int listRowNumber) {
  // The name column (list-window column 24) up to the base rate column.
  std::string text = textAt(kListWindow.top + listRowNumber - 1, kListWindow.left + 23, 30);
  const std::size_t end = text.find_last_not_of(' ');
  // A blank field gives npos, which becomes the empty name.
  return text.substr(0, end == std::string::npos ? 0 : end + 1);
}

std::string ScreensTest::screenAtWait(int wait, int screenRow) const {
  const auto& screens = script.screenBytesAtWaits();
  if (wait < 0 || wait >= static_cast<int>(screens.size())) {
    ADD_FAILURE() << "no key wait number " << wait;
    return {};
  }
  return screens[wait][screenRow - 1];
}
