// The keys of the employee statistics list at the end of a long list, timed
// from the key wait that hands a key out to the next key wait of the list
// (editor and add form included), against the least work that shows the
// same screens: a limit round alternates with each round of the browser.
// It walks the list as the browser's Page Down does, painting every page,
// so that the caches hold what the browser's walk leaves in them, and then
// times at the same places: each page painted (the list window cleared,
// its rows and the marker), the editor's labels, record and typed digit
// with the page painted again, the add form's labels and echoes with a
// binary search and one insert into an array of the records and two links,
// and the question with one erase, an unlink and the first page painted.
// Each limit's screen is checked against the browser's once.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/bench_failure.h"
#include "bench/bench_groups.h"
#include "bench/bench_table.h"
#include "bench/measure.h"
#include "bench/timed_console.h"
#include "console/keys.h"
#include "console/screen.h"
#include "screens/amount_entry.h"
#include "screens/browser.h"
#include "screens/windows.h"
#include "store/employee_order.h"
#include "store/lists.h"
#include "store/text_field.h"

namespace {

constexpr int kExt = key::kExtended;
constexpr int kRounds = 15;

enum Measured { kPageDown, kPageUp, kEnterAndBack, kInsertAndBack, kDelete, kMeasuredKeys };

const char* const kOperations[kMeasuredKeys] = {
    "Page Down to the last page", "Page Up from the last page", "Enter, edit and back",
    "Insert at the end and back", "Delete at the end"};

const char* const kLimitDoes[kMeasuredKeys] = {
    "after the same walk through the list, clearing the list window and painting the page's "
    "rows and its marker",
    "after the same walk through the list, clearing the list window and painting the page's "
    "rows and its marker",
    "after the same walk, the editor's labels, the record's fields and the typed digit "
    "painted, the pane cleared and the page painted again",
    "after the same walk, the add form's labels and echoes painted, a binary search and one "
    "insert into an array of the records, two links and the page painted again",
    "after the same walk, the question painted, one erase from an array of the records, an "
    "unlink and the first page painted"};

using Picture = std::array<std::array<unsigned char, kScreenColumns>, kScreenRows>;

Picture picture() {
  unsigned char cells[kScreenRows][kScreenColumns];
  copyScreenCells(cells);
  Picture p;
  for (int row = 0; row < kScreenRows; ++row)
    std::copy(cells[row], cells[row] + kScreenColumns, p[row].begin());
  return p;
}

// The keys of one round, and where each measured group of codes begins and
// ends among them.
struct Script {
  ScriptedBackend& console;
  int codes = 0;
  int begin[kMeasuredKeys] = {};
  int end[kMeasuredKeys] = {};

  void keys(std::initializer_list<int> k) {
    console.addKeys(k);
    codes += static_cast<int>(k.size());
  }
  void text(const std::string& t) {
    console.addText(t);
    codes += static_cast<int>(t.size());
  }
  void start(Measured m) { begin[m] = codes; }
  void stop(Measured m) { end[m] = codes; }
};

// The seconds of each measured group of a round, and the screen at the end
// of each when asked for.
struct RoundResult {
  std::vector<double> seconds;
  std::vector<Picture> pictures;
};

// One pass of the browser: to the last page, then Page Up and Down, an edit,
// an add that sorts last, and the delete of that record. The list is as it
// was afterwards.
RoundResult browseRound(ScriptedBackend& console, int employees, bool keepPictures) {
  const int pages = (employees + 9) / 10;
  Script s{console};
  for (int i = 0; i < pages - 2; ++i) s.keys({kExt, key::kPageDown});
  s.start(kPageDown);
  s.keys({kExt, key::kPageDown});
  s.stop(kPageDown);
  s.start(kPageUp);
  s.keys({kExt, key::kPageUp});
  s.stop(kPageUp);
  s.keys({kExt, key::kPageDown});
  s.start(kEnterAndBack);
  s.keys({key::kEnter});
  s.text("1\r");
  s.stop(kEnterAndBack);
  s.start(kInsertAndBack);
  s.keys({kExt, key::kInsert});
  s.text("Zoo\rZz\r1\r\r");
  s.stop(kInsertAndBack);
  // The new record is the last: alone on a new page, or below the others.
  if (employees % 10 == 0) {
    s.keys({kExt, key::kPageDown});
  } else {
    for (int i = 0; i < employees % 10; ++i) s.keys({kExt, key::kDown});
  }
  s.start(kDelete);
  s.keys({kExt, key::kDelete, 'y'});
  s.stop(kDelete);
  s.keys({key::kEscape});

  std::vector<double> waits;
  waits.reserve(static_cast<std::size_t>(s.codes) + 1);
  RoundResult result;
  makeTimedConsole(console);
  console.onKeyWait = [&] {
    waits.push_back(nowSeconds());
    if (!keepPictures) return;
    const int at = static_cast<int>(waits.size()) - 1;
    for (int m = 0; m < kMeasuredKeys; ++m)
      if (at == s.end[m]) result.pictures.push_back(picture());
  };
  resetScreen();
  setTextWindow(kListWindow);
  browseStatistics();
  makeTimedConsole(console);
  if (employeeCount != employees) benchFailed("the browser round changed the number of records");
  if (static_cast<int>(waits.size()) != s.codes)
    benchFailed("the browser read other keys than given");
  // The wait after the last code of a group is the wait for the next code.
  for (int m = 0; m < kMeasuredKeys; ++m)
    result.seconds.push_back(waits[s.end[m]] - waits[s.begin[m]]);
  return result;
}

// The limit's array: the list's records in order, with room for one more.
struct LimitList {
  std::vector<EmployeeRecord*> records;
};

// The page that starts at list position first painted as the browser
// shows it: the window cleared, the rows, the marker on row 1. Kept out of
// line, so that the walk and the timed pages run the very same code.
[[gnu::noinline]] void paintPageAt(const LimitList& list, std::size_t first) {
  currentEmployee = list.records[first];
  listRow = 1;
  clearWindow();
  paintStatisticsPage();
  setTextPosition(listRow, 1);
  printText("%c", kCheckMark);
}

void printAt(int row, int column, const char* text) {
  setTextPosition(row, column);
  printText("%s", text);
}

void printLabelsOfTheForm() {
  setTextWindow(kEditorPane);
  printAt(1, 2, "Department: ");
  printAt(2, 2, "Employee: ");
  printAt(3, 2, "Base Rate: ");
  printAt(4, 2, "Pay Roll Number: ");
  showCursor();
}

void leaveTheForm() {
  hideCursor();
  clearWindow();
  setTextWindow(kListWindow);
}

// The length of a field's text, at most most characters.
template <std::size_t N>
int bounded(const char (&field)[N], std::size_t most) {
  return static_cast<int>(std::min(fieldLength(field), most));
}

// The editor on the record at position at: its fields shown, the entry
// blanked, the digit echoed and converted, the page painted again.
void editLimit(const LimitList& list, std::size_t at) {
  EmployeeRecord& record = *list.records[at];
  printLabelsOfTheForm();
  setTextPosition(1, 14);
  printText("%.*s", bounded(record.department, 20), record.department);
  setTextPosition(2, 12);
  printText("%.*s", bounded(record.name, 40), record.name);
  setTextPosition(4, 19);
  printText("%.*s", bounded(record.payrollNumber, 10), record.payrollNumber);
  setTextPosition(3, 13);
  printText("%*s", kAmountCapacity, "");
  setTextPosition(3, 13);
  printText("%c", '1');
  record.baseRate = std::strtof("1", nullptr);
  leaveTheForm();
  paintPageAt(list, at);
}

// The add form: the typed keys echoed, the record made and put at its
// place in the array and the links, the page painted again.
EmployeeRecord* insertLimit(LimitList& list, std::size_t pageFirst) {
  printLabelsOfTheForm();
  setTextPosition(1, 14);
  for (const char c : {'Z', 'o', 'o'}) printText("%c", c);
  setTextPosition(2, 12);
  for (const char c : {'Z', 'z'}) printText("%c", c);
  setTextPosition(3, 13);
  printText("%c", '1');
  setTextPosition(4, 19);
  hideCursor();
  EmployeeRecord* record = new EmployeeRecord;
  setField(record->department, "Zoo");
  setField(record->name, "Zz");
  record->baseRate = std::strtof("1", nullptr);
  // Right after the first equal record, else before the first that sorts
  // after it, else at the end.
  auto place = std::partition_point(
      list.records.begin(), list.records.end(),
      [&](const EmployeeRecord* e) { return compareEmployeeOrder(*e, *record) < 0; });
  if (place != list.records.end() && compareEmployeeOrder(**place, *record) == 0) ++place;
  EmployeeRecord* prev = place == list.records.begin() ? nullptr : *(place - 1);
  EmployeeRecord* next = place == list.records.end() ? nullptr : *place;
  list.records.insert(place, record);
  record->prev = prev;
  record->next = next;
  if (prev) prev->next = record;
  if (next) next->prev = record;
  leaveTheForm();
  paintPageAt(list, pageFirst);
  return record;
}

// The question, the record at position at taken out of the array and the
// links and freed, the first page painted.
void deleteLimit(LimitList& list, std::size_t at) {
  setTextPosition(21, 19);
  printText("Are you sure? (press `y' to delete record)");
  EmployeeRecord* record = list.records[at];
  list.records.erase(list.records.begin() + static_cast<std::ptrdiff_t>(at));
  if (record->prev) record->prev->next = record->next;
  if (record->next) record->next->prev = record->prev;
  delete record;
  paintPageAt(list, 0);
}

// One limit round: the same walk and the limits timed where the browser's
// keys are; the screen after each when asked for.
RoundResult limitRound(LimitList& list, int employees, bool keepPictures) {
  const std::size_t pages = static_cast<std::size_t>(employees + 9) / 10;
  const std::size_t last = (pages - 1) * 10;
  RoundResult result;
  const auto timed = [&](auto&& work) {
    const double start = nowSeconds();
    work();
    result.seconds.push_back(nowSeconds() - start);
    if (keepPictures) result.pictures.push_back(picture());
  };
  resetScreen();
  setTextWindow(kListWindow);
  for (std::size_t page = 0; page + 1 < pages; ++page) paintPageAt(list, page * 10);
  timed([&] { paintPageAt(list, last); });
  timed([&] { paintPageAt(list, last - 10); });
  paintPageAt(list, last);
  timed([&] { editLimit(list, last); });
  EmployeeRecord* added = nullptr;
  timed([&] { added = insertLimit(list, last); });
  // The marker on the new record, as the browser's Down keys or Page Down
  // leave it.
  const std::size_t at = list.records.size() - 1;
  if (at % 10 == 0) {
    paintPageAt(list, at);
  } else {
    setTextPosition(1, 1);
    printText(" ");
    setTextPosition(static_cast<int>(at % 10) + 1, 1);
    printText("%c", kCheckMark);
  }
  if (list.records[at] != added) benchFailed("the limit did not add its record last");
  timed([&] { deleteLimit(list, at); });
  if (static_cast<int>(list.records.size()) != employees)
    benchFailed("the limit round changed the number of records");
  return result;
}

// One painting of the page that starts at pageFirst.
double paintSeconds(EmployeeRecord* pageFirst) {
  currentEmployee = pageFirst;
  listRow = 1;
  const double start = nowSeconds();
  clearWindow();
  paintStatisticsPage();
  setTextPosition(listRow, 1);
  printText("%c", kCheckMark);
  return nowSeconds() - start;
}

double paintFloor(EmployeeRecord* pageFirst) {
  std::vector<double> samples;
  for (int i = 0; i < kLeastRuns; ++i) samples.push_back(paintSeconds(pageFirst));
  return median(samples);
}

// The same for a page whose records are no longer in the caches, as the
// first page is after a walk to the end of a long list: the caches are
// filled with other bytes first.
double coldPaintFloor(EmployeeRecord* pageFirst) {
  static std::vector<char> other(64 << 20);
  std::vector<double> samples;
  for (int i = 0; i < kLeastRuns; ++i) {
    for (std::size_t b = 0; b < other.size(); b += 64) other[b] = static_cast<char>(b + i);
    samples.push_back(paintSeconds(pageFirst));
  }
  return median(samples);
}

}  // namespace

void benchBrowserKeys(const BenchStore& store) {
  loadBenchStore(store);
  ScriptedBackend console;
  makeTimedConsole(console);
  setConsoleBackend(&console);
  LimitList list;
  list.records.reserve(static_cast<std::size_t>(store.employees) + 1);
  rewindEmployees();
  for (EmployeeRecord* record = currentEmployee; record; record = record->next)
    list.records.push_back(record);
  // The first record of the last full page, for the note.
  EmployeeRecord* const pageFirst =
      list.records[static_cast<std::size_t>(((store.employees - 1) / 10 - 1) * 10)];
  // Each limit shows the screen its operation shows, once the first edit
  // has set the rate that every later one sets.
  browseRound(console, store.employees, false);
  const RoundResult shown = browseRound(console, store.employees, true);
  const RoundResult painted = limitRound(list, store.employees, true);
  for (int m = 0; m < kMeasuredKeys; ++m)
    if (shown.pictures.size() != kMeasuredKeys || painted.pictures.size() != kMeasuredKeys ||
        shown.pictures[m] != painted.pictures[m])
      benchFailed(std::string("the limit of ") + kOperations[m] +
                  " does not paint the screen the browser shows");
  std::vector<double> keySamples[kMeasuredKeys], limitSamples[kMeasuredKeys];
  for (int round = 0; round < kRounds; ++round) {
    RoundResult keys, limits;
    if (round % 2 == 0) {
      keys = browseRound(console, store.employees, false);
      limits = limitRound(list, store.employees, false);
    } else {
      limits = limitRound(list, store.employees, false);
      keys = browseRound(console, store.employees, false);
    }
    for (int m = 0; m < kMeasuredKeys; ++m) {
      keySamples[m].push_back(keys.seconds[m]);
      limitSamples[m].push_back(limits.seconds[m]);
    }
  }
  for (int m = 0; m < kMeasuredKeys; ++m)
    addBenchRow({kOperations[m], store.employees, Unit::kSeconds, median(keySamples[m]),
                 median(limitSamples[m]), 2, kRounds, kLimitDoes[m]});
  // What a page costs in the caches and out of them: Delete shows the first
  // page, which the walk to the end has pushed out of the caches.
  char note[200];
  std::snprintf(note, sizeof note,
                "browser keys of %d: painting a page takes %.2f us in the caches, %.2f us for "
                "the first page after they were filled with other bytes",
                store.employees, paintFloor(pageFirst) * 1e6,
                coldPaintFloor(list.records.front()) * 1e6);
  addBenchNote(note);
  setConsoleBackend(nullptr);
  resetRecordStore();
}
