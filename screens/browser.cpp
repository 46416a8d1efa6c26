/*
 * Runs one key loop for three employee lists, which differ only in their BrowserVariant.
 * pageStart, listRow and currentEmployee together say where the user is and must change together:
 * arrows move within the page, while paging, editing, inserting and deleting repaint it. Without a
 * current record, Enter, the arrows, Page Down and Delete do nothing, but Insert still works where
 * the list allows it.
 */
#include "screens/browser.h"

#include "console/keys.h"
#include "console/screen.h"
#include "screens/employee_editors.h"
#include "screens/hours_editor.h"
#include "screens/list_pages.h"
#include "screens/schedule_editor.h"
#include "store/lists.h"
#include "store/records.h"

int pageStart = 0;
int listRow = 1;

namespace {

using Painter = int (*)();
using Editor = void (*)();

// What sets the three lists apart: the row painter, the editor behind Enter
// (none: Enter does nothing) and whether Insert and Delete act.
struct BrowserVariant {
  Painter paint;
  Editor edit;
  bool insertsAndDeletes;
};

// The editor behind Enter in the schedule list.
constexpr Editor kScheduleEditor = editSchedule;

void printMarker(unsigned char glyph) {
  setTextPosition(listRow, 1);
  printText("%c", glyph);
}

// Puts the cursor on record pageStart + listRow - 1, paints the page and
// marks the row.
void showPage(const BrowserVariant& variant) {
  currentEmployee = employeeAt(pageStart);
  // The painter returns the row to mark, so the marker can only be drawn after it.
  listRow = variant.paint();
  printMarker(kCheckMark);
}

void repaint(const BrowserVariant& variant) {
  clearWindow();
  showPage(variant);
}

void moveMarker(EmployeeRecord* to, int step) {
  // printMarker writes at listRow, so the old mark is blanked before the row changes: from row 3
  // with step +1, row 3 is cleared and row 4 marked.
  printMarker(' ');
  listRow += step;
  currentEmployee = to;
  printMarker(kCheckMark);
}

void deleteMarked(const BrowserVariant& variant) {
  setTextPosition(21, 19);
  printText("Are you sure? (press `y' to delete record)");
  const int answer = readKey();
  if (answer == 'y' || answer == 'Y') {
    unlinkCurrentEmployee();
  }
  // Either answer leads back to the first record of the first page, and the repaint also clears
  // the question.
  pageStart = 0;
  listRow = 1;
  repaint(variant);
}

void actOnExtendedKey(const BrowserVariant& variant, int scanCode) {
  switch (scanCode) {
    case key::kUp:
      if (currentEmployee && currentEmployee->prev && listRow > 1)
        moveMarker(currentEmployee->prev, -1);
      break;
    case key::kDown:
      if (currentEmployee && currentEmployee->next && listRow < kPageRows)
        moveMarker(currentEmployee->next, +1);
      break;
    case key::kPageUp:
      if (pageStart > 0) {
        pageStart -= kPageRows;
        listRow = 1;
        repaint(variant);
      }
      break;
    case key::kPageDown:
      // The next page must hold at least one record: if a page had 10 rows, 20 records would end
      // at pageStart 10.
      if (currentEmployee && pageStart + kPageRows < employeeCount) {
        pageStart += kPageRows;
        listRow = 1;
        repaint(variant);
      }
      break;
    case key::kInsert:
      if (variant.insertsAndDeletes) {
        addEmployee();
        repaint(variant);
      }
      break;
    case key::kDelete:
      if (variant.insertsAndDeletes && currentEmployee) deleteMarked(variant);
      break;
    default:
      break;
  }
}

void browse(const BrowserVariant& variant) {
  pageStart = 0;
  listRow = 1;
  showPage(variant);
  for (;;) {
    const int code = readKey();
    if (code == key::kEscape) return;
    if (code == key::kEnter) {
      if (currentEmployee && variant.edit) {
        variant.edit();
        repaint(variant);
      }
    } else if (code == key::kExtended) {
      // An extended key arrives as two codes, so the second is read here before the next round.
      actOnExtendedKey(variant, readKey());
    }
  }
}

}  // namespace

void browseStatistics() { browse({paintStatisticsPage, editBaseRate, true}); }
void browseHours() { browse({paintHoursPage, editHours, false}); }
void browseSchedules() { browse({paintSchedulePage, kScheduleEditor, false}); }
