// Fixtures for the main program's shell: the screen as the start screen
// leaves it; records come from the shared builder.
#pragma once

#include <cstdlib>
#include <ctime>
#include <string>

#include "console/screen.h"
#include "store/lists.h"
#include "store/text_field.h"
#include "tests/support/fixtures.h"
#include "tests/support/records.h"

class ShellTest : public ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    setenv("TZ", "UTC0", 1);
    tzset();
    paintFrame();
    setTextWindow(kContentWindow);
  }

  // The frame the start screen leaves around the content window.
  static void paintFrame() {
    setTextWindow(kWholeScreen);
    for (int r = 2; r <= 24; ++r) {
      for (int c = 1; c <= 80; ++c) {
        const bool edgeRow = r == 2 || r == 24, edgeColumn = c == 1 || c == 80;
        if (!edgeRow && !edgeColumn) continue;
        setTextPosition(r, c);
        printText("%c", edgeRow ? (edgeColumn ? '+' : 205) : 186);
      }
    }
  }

  // Text at (row, column) of the content window, as UTF-8.
  static std::string windowText(int windowRow, int windowColumn, int length) {
    return textAt(windowRow + 2, windowColumn + 1, length);
  }

  // A screen row inside the frame holding only text at window column.
  static std::string framed(int windowColumn, const std::string& text) {
    return "\u2551" + std::string(windowColumn - 1, ' ') + text +
           std::string(78 - (windowColumn - 1) - text.size(), ' ') + "\u2551";
  }
};
