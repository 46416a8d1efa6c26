// Fixtures for the screen tests: the scripted console (its copy of the
// screen at every key wait lets a test see a pane that is cleared before
// the screen returns), small employee lists, and helpers to read the list
// window back.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "console/scripted_backend.h"
#include "store/records.h"
#include "tests/support/fixtures.h"
#include "tests/support/records.h"

// An 80-byte screen row holding each text at its screen column, blanks
// elsewhere. The marker is the byte 0xFB.
std::string screenLine(std::initializer_list<std::pair<int, std::string>> pieces);
inline const std::string kMarkerByte = "\xFB";

class ScreensTest : public ConsoleTest {
 protected:
  // Makes the list window active, as the dispatcher does before it starts a
  // browser.
  void SetUp() override;

  // count records of department "D" named E01, E02, ...
  void addNumberedRecords(int count);
  // The record at a list position counted from 0, null beyond the end.
  static EmployeeRecord* recordAt(int position);
  // The list-window row (1..10) holding the marker; 0 when there is none.
  // Fails the test when more than one row carries it.
  static int markedRow();
  // The name field as shown on a list row of the statistics list.
  static std::string statisticsName(int listRowNumber);

  // Screen row bytes as they were when key number `wait` (from 0) was awaited.
  std::string screenAtWait(int wait, int screenRow) const;

  // The fixture's console, by the name the screen tests use.
  ScriptedBackend& script = console;
};
