// The employee statistics list against the browser as first written, which
// found every page by rewinding the list and walking to pageStart: long
// random key scripts (paging past both ends, edits, adds that tie with
// records and land before, on and after the page, deletes) must show the
// same screens and mark the same record at every key wait.
#include <random>
#include <string>
#include <vector>

#include "console/keys.h"
#include "console/screen.h"
#include "screens/browser.h"
#include "screens/employee_editors.h"
#include "screens/windows.h"
#include "store/lists.h"
#include "store/text_field.h"
#include "tests/screens/screens_fixture.h"

namespace {

// Plays the same random keys to two browsers, a plain reference that walks the list for each page
// and the real browseStatistics, and compares what they leave at every key wait. Both work on the
// same globals (currentEmployee, pageStart, listRow and the record list), so browseWith resets the
// store and screen and rebuilds the same records from the seed before each run. A run yields its
// screens, the marked positions and the final record order.
constexpr int kExt = key::kExtended;

// The first browser, statistics variant: every page shown from a rewound
// list, walked forward pageStart records by their links.
void showPageByWalking() {
  while (currentEmployee && currentEmployee->prev) currentEmployee = currentEmployee->prev;
  // The walk stops at the last record if the list is shorter than pageStart.
  for (int i = 0; i < pageStart && currentEmployee && currentEmployee->next; ++i)
    currentEmployee = currentEmployee->next;
  listRow = paintStatisticsPage();
  setTextPosition(listRow, 1);
  printText("%c", kCheckMark);
}

// A page with fewer rows than the last would otherwise leave old rows standing below it.
void repaintByWalking() {
  clearWindow();
  showPageByWalking();
}

// The old mark must be blanked before listRow changes: from row 3 with step +1, row 3 is cleared
// and row 4 marked. The record must be the neighbour in the direction of step, so that row and
// cursor stay together.
void moveMarker(EmployeeRecord* to, int step) {
  setTextPosition(listRow, 1);
  printText(" ");
  listRow += step;
  currentEmployee = to;
  setTextPosition(listRow, 1);
  printText("%c", kCheckMark);
}

void browseStatisticsByWalking() {
  pageStart = 0;
  listRow = 1;
  showPageByWalking();
  for (;;) {
    const int code = readKey();
    if (code == key::kEscape) return;
    if (code == key::kEnter && currentEmployee) {
      editBaseRate();
      repaintByWalking();
    }
    // Enter ends up here as well, after its edit. Special keys arrive as two codes, and the switch
    // reads the second.
    if (code != key::kExtended) continue;
    switch (readKey()) {
      case key::kUp:
        // The arrows stop at the edges of the page, rows 1 and 10, and do not turn it.
        if (currentEmployee && currentEmployee->prev && listRow > 1)
          moveMarker(currentEmployee->prev, -1);
        break;
      case key::kDown:
        if (currentEmployee && currentEmployee->next && listRow < 10)
          moveMarker(currentEmployee->next, +1);
        break;
      case key::kPageUp:
        if (pageStart > 0) {
          pageStart -= 10;
          listRow = 1;
          repaintByWalking();
        }
        break;
      case key::kPageDown:
        // With 20 records the page at 10 is the last, since 10 + 10 is not below 20; a 21st record
        // opens a page at 20.
        if (currentEmployee && pageStart + 10 < employeeCount) {
          pageStart += 10;
          listRow = 1;
          repaintByWalking();
        }
        break;
      case key::kInsert:
        addEmployee();
        repaintByWalking();
        break;
      case key::kDelete:
        // An empty list asks nothing, so a scripted 'y' or 'n' is then read as an ordinary key and
        // ignored.
        if (!currentEmployee) break;
        setTextPosition(21, 19);
        printText("Are you sure? (press `y' to delete record)");
        if (const int answer = readKey(); answer == 'y' || answer == 'Y') {
          unlinkCurrentEmployee();
        }
        // Any answer, even a refusal, leads back to the first page, and the repaint wipes the
        // question.
        pageStart = 0;
        listRow = 1;
        repaintByWalking();
        break;
    }
  }
}

// Few departments and names, so that most adds tie with a record.
const char* const kDepartments[] = {"Deli", "DELI", "Meat", "meat", "Bakery"};
const char* const kNames[] = {"Ann", "ANN", "Bob", "bob", "Carl"};

// The first two vectors get an entry at each key wait and are compared index by index.
struct BrowseRun {
  std::vector<std::vector<std::string>> screens;
  std::vector<int> markedPositions;  // of currentEmployee at each wait; -1 for none
  std::vector<std::string> order;
};

// The two runs have different record objects, so the cursor is compared by its place in the list
// and not by its address.
int positionOfCursor() {
  if (!currentEmployee) return -1;
  int position = 0;
  for (const EmployeeRecord* r = currentEmployee; r->prev; r = r->prev) ++position;
  return position;
}

class BrowserReferenceTest : public ScreensTest {
 protected:
  // A script of keys that always completes the editor and the add form.
  static std::vector<std::string> randomScript(unsigned seed, int keys) {
    std::mt19937 random(seed);
    const auto pick = [&](int bound) {
      return std::uniform_int_distribution<int>(0, bound - 1)(random);
    };
    std::vector<std::string> script;
    for (int i = 0; i < keys; ++i) {
      // Out of 20, moves down outweigh moves up so that later pages are reached. The last choice,
      // Home, has no case in the reference and must change nothing.
      const int choice = pick(20);
      if (choice < 4)
        script.push_back({kExt, static_cast<char>(key::kDown)});
      else if (choice < 6)
        script.push_back({kExt, static_cast<char>(key::kUp)});
      else if (choice < 10)
        script.push_back({kExt, static_cast<char>(key::kPageDown)});
      else if (choice < 13)
        script.push_back({kExt, static_cast<char>(key::kPageUp)});
      else if (choice < 14)
        script.push_back(std::string("\r").append(std::to_string(pick(30))).append(".5\r"));
      else if (choice < 17)
        script.push_back(std::string{kExt, static_cast<char>(key::kInsert)} +
                         kDepartments[pick(5)] + "\r" + kNames[pick(5)] + "\r1\r" +
                         std::to_string(i) + "\r");
      else if (choice < 19)
        script.push_back(std::string{kExt, static_cast<char>(key::kDelete)} +
                         (pick(3) ? "y" : "n"));
      else
        script.push_back({kExt, static_cast<char>(key::kHome)});
    }
    return script;
  }

  BrowseRun browseWith(void (*browse)(), const std::vector<std::string>& keyGroups, unsigned seed) {
    resetRecordStore();
    resetScreen();
    setTextWindow(kListWindow);
    // The same seed gives both browsers the same list, from empty up to 35 records, which is four
    // pages.
    std::mt19937 random(seed);
    const int records = std::uniform_int_distribution<int>(0, 35)(random);
    for (int i = 0; i < records; ++i)
      addRecord(kDepartments[random() % 5], kNames[random() % 5], std::to_string(i));
    BrowseRun result;
    script.clearScreens();
    script.onKeyWait = [&] { result.markedPositions.push_back(positionOfCursor()); };
    // Going through unsigned char keeps codes from 128 up from turning negative.
    for (const std::string& keys : keyGroups)
      for (unsigned char code : keys) script.addKeys({code});
    // Each group finishes the form it opens, so this Esc reaches the list and ends the browser.
    script.addKeys({key::kEscape});
    browse();
    // The callback holds a reference to the local result and must not outlive it.
    script.onKeyWait = nullptr;
    EXPECT_EQ(script.keysLeft(), 0u);
    result.screens = script.screenBytesAtWaits();
    for (const EmployeeRecord* r = recordAt(0); r; r = r->next)
      result.order.push_back(std::string(r->name, fieldLength(r->name)) + "/" + r->payrollNumber);
    return result;
  }
};

TEST_F(BrowserReferenceTest, ShowsWhatTheWalkingBrowserShowedAfterEveryKey) {
  for (unsigned seed = 1; seed <= 5; ++seed) {
    SCOPED_TRACE(seed);
    const std::vector<std::string> keys = randomScript(seed, 120);
    const BrowseRun walking = browseWith(browseStatisticsByWalking, keys, seed);
    const BrowseRun browsing = browseWith(browseStatistics, keys, seed);
    // Checked first because the loop indexes both runs by the same wait number.
    ASSERT_EQ(browsing.screens.size(), walking.screens.size());
    for (std::size_t wait = 0; wait < walking.screens.size(); ++wait) {
      ASSERT_EQ(browsing.screens[wait], walking.screens[wait]) << "screen at key wait " << wait;
      ASSERT_EQ(browsing.markedPositions[wait], walking.markedPositions[wait])
          << "key wait " << wait;
    }
    // Screens show one page at a time; this compares the whole list, with pay roll numbers to tell
    // apart records that tie by name.
    EXPECT_EQ(browsing.order, walking.order);
  }
}

}  // namespace
