/*
 * Brackets an editor's use of the pane: openPane switches windows before painting because labels
 * are placed within the active window, and leavePane clears before switching back.
 */
#include "screens/editor_pane.h"

#include "console/screen.h"
#include "screens/windows.h"

void printLabels(const PaneLabel* labels, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    setTextPosition(labels[i].row, labels[i].column);
    printText("%s", labels[i].text);
  }
}

void openPane(void (*paintLabels)()) {
  setTextWindow(kEditorPane);
  paintLabels();
  showCursor();
}

void leavePane() {
  hideCursor();
  clearWindow();
  setTextWindow(kListWindow);
}
