// The record list browser: the marker, paging, editors behind Enter, and
// Insert and Delete in the employee statistics list.
#include <string>
#include <vector>

#include "console/keys.h"
#include "console/screen.h"
#include "screens/browser.h"
#include "screens/windows.h"
#include "store/lists.h"
#include "tests/screens/screens_fixture.h"

namespace {

// Drives the three list browsers with scripted keys and checks the painted screens together with
// the globals they share: currentEmployee, pageStart, listRow and employeeCount. A test prepares
// the record list and queues its keys before it calls the browser, which returns at Esc. The
// script keeps a screen for each key wait, counted from 0, and an extended key takes two waits:
// kExt, then its code. pageStart is the zero-based index of the page's first record and listRow
// counts from 1, so in a list with records the marked one is recordAt(pageStart + listRow - 1).
constexpr int kExt = key::kExtended;
const std::string kDeleteQuestion = "Are you sure? (press `y' to delete record)";

using Browser = void (*)();

struct NamedBrowser {
  const char* name;
  Browser browse;
};

const NamedBrowser kAllBrowsers[] = {
    {"statistics", browseStatistics}, {"hours", browseHours}, {"schedules", browseSchedules}};

class BrowserTest : public ScreensTest {
 protected:
  // The list-window row holding the marker when key number `wait` was awaited.
  int markedRowAtWait(int wait) const {
    // The marker stands in screen column 2, index 1 of the string. The cast matters where char is
    // signed: the byte would be negative there and never equal 0xFB. A result of 0 means that none
    // of the page's ten rows was marked.
    for (int r = 1; r <= 10; ++r)
      if (static_cast<unsigned char>(screenAtWait(wait, kListWindow.top + r - 1)[1]) == 0xFB)
        return r;
    return 0;
  }
  // True when some key wait saw anything in the editor pane.
  bool paneWasUsed() const {
    // The ten list rows end above the pane, so text in it comes from an editor. Screens are taken
    // at key waits only; text drawn and erased between two waits goes unseen.
    for (const auto& screen : script.screenBytesAtWaits())
      for (int r = kEditorPane.top; r <= kEditorPane.bottom; ++r)
        if (screen[r - 1] != std::string(kScreenColumns, ' ')) return true;
    return false;
  }
  static void expectListWindowBlankBelow(int lastUsedRow) {
    // top + lastUsedRow is the first screen row under that list row: with the top at 5 and
    // lastUsedRow 1, checking starts at row 6. It runs to the window's bottom and so covers pane
    // rows too.
    for (int r = kListWindow.top + lastUsedRow; r <= kListWindow.bottom; ++r)
      EXPECT_EQ(row(r), "") << "screen row " << r;
  }
};

TEST_F(BrowserTest, EmptyListShowsTheMarkerAloneAndIgnoresKeysButEsc) {
  for (const auto& [name, browse] : kAllBrowsers) {
    SCOPED_TRACE(name);
    resetScreen();
    setTextWindow(kListWindow);
    script.clearScreens();
    // With no record to delete, Delete asks nothing, so the y after it is one more ignored key,
    // like x and Tab.
    script.addKeys({key::kEnter, kExt, key::kUp, kExt, key::kDown, kExt, key::kPageUp, kExt,
                    key::kPageDown, kExt, key::kDelete, 'y', 'x', key::kTab});
    // Insert opens the add form in the statistics list even when the list is empty, so only the
    // other two lists get it here.
    if (browse != browseStatistics) script.addKeys({kExt, key::kInsert});
    script.addKeys({key::kEscape});
    browse();
    EXPECT_EQ(script.keysLeft(), 0u);
    EXPECT_EQ(screenRowBytes(5), screenLine({{2, kMarkerByte}}));
    expectListWindowBlankBelow(1);
    EXPECT_FALSE(paneWasUsed());
    EXPECT_EQ(currentEmployee, nullptr);
    EXPECT_EQ(employeeCount, 0);
    EXPECT_EQ(pageStart, 0);
    EXPECT_EQ(listRow, 1);
  }
}

TEST_F(BrowserTest, TenRecordsMakeOnePage) {
  addNumberedRecords(10);
  // A second page needs an eleventh record; with exactly ten, PageDown leaves the page and the
  // marker where they are.
  script.addKeys({kExt, key::kPageDown, key::kEscape});
  browseStatistics();
  EXPECT_EQ(pageStart, 0);
  EXPECT_EQ(markedRow(), 1);
  EXPECT_EQ(statisticsName(1), "E01");
  EXPECT_EQ(statisticsName(10), "E10");
  EXPECT_EQ(currentEmployee, recordAt(0));
}

TEST_F(BrowserTest, EleventhRecordStandsAloneOnPageTwo) {
  addNumberedRecords(11);
  script.addKeys({kExt, key::kPageDown,  // wait 2: page 2
                  kExt, key::kDown,      // wait 4: Down on the last record
                  kExt, key::kPageDown,  // wait 6: no page 3
                  kExt, key::kPageUp,    // wait 8: page 1
                  kExt, key::kPageUp, key::kEscape});
  browseStatistics();

  // The first 30 columns hold the marker, the department and the start of the name, so the
  // comparison does not depend on the rate and pay roll number of the numbered records.
  EXPECT_EQ(screenAtWait(2, 5).substr(0, 30),
            screenLine({{2, kMarkerByte}, {3, "D"}, {25, "E11"}}).substr(0, 30));
  for (int r = 6; r <= 14; ++r) EXPECT_EQ(screenAtWait(2, r), std::string(80, ' ')) << r;
  EXPECT_EQ(markedRowAtWait(4), 1);
  EXPECT_EQ(screenAtWait(6, 5), screenAtWait(2, 5));
  EXPECT_EQ(screenAtWait(6, 6), std::string(80, ' '));

  EXPECT_EQ(markedRowAtWait(8), 1);
  EXPECT_EQ(pageStart, 0);
  EXPECT_EQ(markedRow(), 1);
  EXPECT_EQ(statisticsName(1), "E01");
  EXPECT_EQ(statisticsName(10), "E10");
  EXPECT_EQ(currentEmployee, recordAt(0));
}

TEST_F(BrowserTest, UpAndDownMoveOnlyWithinThePage) {
  addNumberedRecords(25);
  // Up on row 1 of page 2 has a previous record but stays.
  script.addKeys({kExt, key::kPageDown, kExt, key::kUp});
  // Down to row 10, Down again stays although record 21 exists, Up moves.
  for (int i = 0; i < 10; ++i) script.addKeys({kExt, key::kDown});
  script.addKeys({kExt, key::kUp, key::kEscape});
  browseHours();
  EXPECT_EQ(markedRowAtWait(4), 1);    // after Up on row 1
  // PageDown and Up use waits 0 to 3, so by wait 22 nine Downs have taken the marker from row 1 to
  // row 10. Had the tenth gone on to page 3, the last Up could not end on row 9 with pageStart
  // still 10.
  EXPECT_EQ(markedRowAtWait(22), 10);  // after the tenth Down
  EXPECT_EQ(pageStart, 10);
  EXPECT_EQ(listRow, 9);
  EXPECT_EQ(markedRow(), 9);
  EXPECT_EQ(currentEmployee, recordAt(18));
}

struct EditorCase {
  const char* name;
  Browser browse;
  // The editor's whole input, with one Enter for each field. The editor then ends by itself, and
  // the Esc queued after it reaches the list.
  const char* editorKeys;
  bool (*edited)(const EmployeeRecord&);
};

TEST_F(BrowserTest, EnterEditsTheMarkedRecordAndComesBackToItsRow) {
  const EditorCase cases[] = {
      {"statistics", browseStatistics, "9.5\r",
       [](const EmployeeRecord& r) { return r.baseRate == 9.5f; }},
      {"hours", browseHours, "8\r1\r0\r0\r",
       [](const EmployeeRecord& r) { return r.regularHours == 8 && r.sickHours == 1; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    resetRecordStore();
    resetScreen();
    setTextWindow(kListWindow);
    addNumberedRecords(30);
    script.addKeys({kExt, key::kPageDown, kExt, key::kPageDown});
    // Two PageDowns lead to index 20 and six Downs from row 1 to row 7, so the marked record is 20
    // + 7 - 1 = 26, named E27.
    for (int i = 0; i < 6; ++i) script.addKeys({kExt, key::kDown});
    script.addKeys({key::kEnter});
    script.addText(c.editorKeys);
    script.addKeys({key::kEscape});
    c.browse();
    EXPECT_EQ(script.keysLeft(), 0u);
    EXPECT_EQ(pageStart, 20);
    EXPECT_EQ(listRow, 7);
    EXPECT_EQ(markedRow(), 7);
    ASSERT_EQ(currentEmployee, recordAt(26));
    EXPECT_TRUE(c.edited(*currentEmployee));
    EXPECT_NE(row(5 + 6).find("E27"), std::string::npos);
    // The repaint cleared the pane; record 30 is the page's last row.
    expectListWindowBlankBelow(10);
    EXPECT_EQ(activeWindow().top, kListWindow.top);
  }
}

TEST_F(BrowserTest, EnterInTheScheduleListOpensTheScheduleEditor) {
  addNumberedRecords(3);
  // Down, Enter; in the editor y, p, Esc; Esc leaves the list.
  script.addKeys({kExt, key::kDown, key::kEnter, 'y', 'p', key::kEscape, key::kEscape});
  browseSchedules();
  EXPECT_EQ(script.keysLeft(), 0u);
  // The question stood in the pane while the answer was awaited.
  EXPECT_NE(screenAtWait(3, kEditorPane.bottom).find("change? (y/n)"), std::string::npos);
  // The typed p is stored as a capital P. Record 0 shows that the unmarked neighbour was not
  // touched.
  EXPECT_EQ(recordAt(1)->employment, 'P');
  EXPECT_EQ(recordAt(0)->employment, 0);
  ASSERT_NE(currentDepartment, nullptr);
  EXPECT_STREQ(currentDepartment->name, "D");
  // The page is back with the marker on the edited record, which shows its
  // new status; the pane is cleared.
  EXPECT_EQ(markedRow(), 2);
  EXPECT_EQ(currentEmployee, recordAt(1));
  EXPECT_EQ(textAt(6, 58, 1), "P");
  EXPECT_EQ(textAt(6, 70, 8), std::string(recordAt(1)->lastChanged));
  expectListWindowBlankBelow(3);
  EXPECT_EQ(activeWindow().top, kListWindow.top);
}

TEST_F(BrowserTest, InsertAndDeleteAreIgnoredOutsideTheStatisticsList) {
  for (Browser browse : {browseHours, browseSchedules}) {
    resetRecordStore();
    addNumberedRecords(3);
    script.clearScreens();
    script.clearOutput();
    // The y would confirm a deletion if Delete did ask, and the count and order below would then
    // differ.
    script.addKeys({kExt, key::kInsert, kExt, key::kDelete, 'y', key::kEscape});
    browse();
    EXPECT_EQ(script.keysLeft(), 0u);
    EXPECT_EQ(employeeCount, 3);
    EXPECT_EQ(employeeOrder().size(), 3u);
    EXPECT_FALSE(paneWasUsed());
    EXPECT_EQ(script.output().find("Are you sure"), std::string::npos);
  }
}

TEST_F(BrowserTest, InsertIntoAnEmptyListShowsTheNewRecordOnRowOne) {
  script.addKeys({kExt, key::kInsert});
  // The add form takes department, name, base rate and pay roll number in this order, each ended
  // by Enter.
  script.addText("MEAT\rAdams\r12\r42\r");
  script.addKeys({key::kEscape});
  browseStatistics();
  EXPECT_EQ(employeeCount, 1);
  EXPECT_EQ(screenRowBytes(5),
            screenLine({{2, kMarkerByte}, {3, "MEAT"}, {25, "Adams"}, {57, "12.00"}, {69, "42"}}));
  expectListWindowBlankBelow(1);
  EXPECT_EQ(currentEmployee, recordAt(0));
}

TEST_F(BrowserTest, InsertBeforeThePageKeepsPageAndRow) {
  addNumberedRecords(15);
  script.addKeys({kExt, key::kPageDown, kExt, key::kDown, kExt, key::kDown, kExt, key::kDown, kExt,
                  key::kInsert});
  // D/E00 sorts before D/E01 and goes in at index 0. The marker stood on index 10 + 3 = 13, then
  // E14; the same index holds E13 after the shift. The last Enter leaves the pay roll number
  // empty, which the form accepts.
  script.addText("D\rE00\r1\r\r");
  script.addKeys({key::kEscape});
  browseStatistics();
  EXPECT_EQ(employeeCount, 16);
  EXPECT_EQ(pageStart, 10);
  EXPECT_EQ(markedRow(), 4);
  // Everything moved down a row: row 1 holds the previous page's last record.
  EXPECT_EQ(statisticsName(1), "E10");
  EXPECT_EQ(statisticsName(4), "E13");
  EXPECT_EQ(statisticsName(6), "E15");
  EXPECT_EQ(currentEmployee, recordAt(13));
  EXPECT_EQ(std::string(recordAt(0)->name), "E00");
}

TEST_F(BrowserTest, DeleteAnsweredWithAnythingButYDeletesNothing) {
  // Esc as an answer only refuses, and a second Esc is needed to leave the list. The question must
  // take an extended key whole: a PageDown left over for the list would show as pageStart 10.
  const std::vector<std::vector<int>> answers = {
      {'n'}, {key::kEnter}, {key::kEscape}, {kExt, key::kDown}, {kExt, key::kPageDown}};
  for (const auto& answer : answers) {
    SCOPED_TRACE(answer.back());
    resetRecordStore();
    resetScreen();
    setTextWindow(kListWindow);
    script.clearScreens();
    addNumberedRecords(11);
    script.addKeys({kExt, key::kPageDown, kExt, key::kDelete});
    for (int code : answer) script.addKeys({code});
    script.addKeys({key::kEscape});
    browseStatistics();
    EXPECT_EQ(script.keysLeft(), 0u);
    // The question stood on the list window's last row while the answer was awaited.
    EXPECT_EQ(screenAtWait(4, 23), screenLine({{20, kDeleteQuestion}}));
    EXPECT_EQ(employeeCount, 11);
    EXPECT_EQ(employeeOrder().size(), 11u);
    // Delete was pressed on page two, but a refused deletion also returns to page one, row 1.
    EXPECT_EQ(pageStart, 0);
    EXPECT_EQ(listRow, 1);
    EXPECT_EQ(markedRow(), 1);
    EXPECT_EQ(statisticsName(1), "E01");
    EXPECT_EQ(row(23), "");
  }
}

TEST_F(BrowserTest, DeleteOnPageTwoGoesBackToPageOne) {
  addNumberedRecords(11);
  // Deleting E11 leaves page two without records, so pageStart cannot stay at 10. The PageDown
  // that follows finds only ten records and does not move.
  script.addKeys(
      {kExt, key::kPageDown, kExt, key::kDelete, 'y', kExt, key::kPageDown, key::kEscape});
  browseStatistics();
  EXPECT_EQ(employeeCount, 10);
  EXPECT_EQ(employeeOrder().back(), "D/E10");
  EXPECT_EQ(pageStart, 0);
  EXPECT_EQ(markedRow(), 1);
  EXPECT_EQ(currentEmployee, recordAt(0));
}

TEST_F(BrowserTest, DeleteRemovesTheMarkedRecord) {
  addNumberedRecords(5);
  // Two Downs mark E03. A capital Y confirms too, and the marker then goes to row 1 instead of
  // staying on row 3.
  script.addKeys({kExt, key::kDown, kExt, key::kDown, kExt, key::kDelete, 'Y', key::kEscape});
  browseStatistics();
  EXPECT_EQ(employeeCount, 4);
  EXPECT_EQ(employeeOrder(), (std::vector<std::string>{"D/E01", "D/E02", "D/E04", "D/E05"}));
  EXPECT_EQ(statisticsName(3), "E04");
  EXPECT_EQ(statisticsName(5), "");
  EXPECT_EQ(markedRow(), 1);
}

TEST_F(BrowserTest, DeletingTheOnlyRecordLeavesAnEmptyList) {
  addRecord("MEAT", "Adams", "42", 10);
  // The second Delete meets an empty list and must not ask. If it did, Esc would be taken as the
  // answer and no key would be left to end the list.
  script.addKeys({kExt, key::kDelete, 'y', key::kEnter, kExt, key::kDelete, key::kEscape});
  browseStatistics();
  EXPECT_EQ(script.keysLeft(), 0u);
  EXPECT_EQ(employeeCount, 0);
  EXPECT_EQ(currentEmployee, nullptr);
  // This stays true after the last record is gone, so it cannot serve as a test for a list with
  // records in it.
  EXPECT_TRUE(employeeListHasHeldRecords());
  EXPECT_EQ(screenRowBytes(5), screenLine({{2, kMarkerByte}}));
  expectListWindowBlankBelow(1);
}

}  // namespace
