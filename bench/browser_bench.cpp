// The keys of the employee statistics list at the end of a long list, timed
// from the key wait that hands a key out to the next key wait of the list
// (editor and add form included), against the painting floor: clearing the
// list window and painting one full page of ten rows with its marker, the
// least any page key must do.
#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_failure.h"
#include "bench/bench_groups.h"
#include "bench/bench_table.h"
#include "bench/measure.h"
#include "bench/timed_console.h"
#include "console/keys.h"
#include "console/screen.h"
#include "screens/browser.h"
#include "store/lists.h"

namespace {

constexpr int kExt = key::kExtended;

enum Measured { kPageDown, kPageUp, kEnterAndBack, kInsertAndBack, kDelete, kMeasuredKeys };

const char* const kOperations[kMeasuredKeys] = {
    "Page Down to the last page", "Page Up from the last page", "Enter, edit and back",
    "Insert at the end and back", "Delete at the end"};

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

// One pass of the browser: to the last page, then Page Up and Down, an edit,
// an add that sorts last, and the delete of that record. The list is as it
// was afterwards. Gives the seconds of each measured group.
std::vector<double> browseRound(ScriptedBackend& console, int employees) {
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
  makeTimedConsole(console, &waits);
  resetScreen();
  setTextWindow(kListWindow);
  browseStatistics();
  makeTimedConsole(console);
  if (employeeCount != employees) benchFailed("the browser round changed the number of records");
  if (static_cast<int>(waits.size()) != s.codes)
    benchFailed("the browser read other keys than given");
  std::vector<double> seconds;
  // The wait after the last code of a group is the wait for the next code.
  for (int m = 0; m < kMeasuredKeys; ++m) seconds.push_back(waits[s.end[m]] - waits[s.begin[m]]);
  return seconds;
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
  for (int i = 0; i < 5; ++i) samples.push_back(paintSeconds(pageFirst));
  return median(samples);
}

// The same for a page whose records are no longer in the caches, as the
// first page is after a walk to the end of a long list: the caches are
// filled with other bytes first.
double coldPaintFloor(EmployeeRecord* pageFirst) {
  static std::vector<char> other(64 << 20);
  std::vector<double> samples;
  for (int i = 0; i < 5; ++i) {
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
  // The first record of the last full page.
  rewindEmployees();
  EmployeeRecord* pageFirst = currentEmployee;
  for (int i = 0; i < ((store.employees - 1) / 10 - 1) * 10; ++i) pageFirst = pageFirst->next;
  std::vector<double> keySamples[kMeasuredKeys];
  std::vector<double> floorSamples;
  for (int round = 0; round < 15; ++round) {
    if (round % 2) floorSamples.push_back(paintFloor(pageFirst));
    const std::vector<double> seconds = browseRound(console, store.employees);
    for (int m = 0; m < kMeasuredKeys; ++m) keySamples[m].push_back(seconds[m]);
    if (round % 2 == 0) floorSamples.push_back(paintFloor(pageFirst));
  }
  const double floor = median(floorSamples);
  for (int m = 0; m < kMeasuredKeys; ++m)
    addBenchRow({kOperations[m], store.employees, Unit::kSeconds, median(keySamples[m]), floor, 2});
  // Delete shows the first page, which the walk to the end has pushed out
  // of the caches; the floor paints a page it has just painted.
  rewindEmployees();
  char note[160];
  std::snprintf(note, sizeof note,
                "browser keys of %d: the painting floor is %.2f us for a page in the caches, "
                "%.2f us for the first page after they were filled with other bytes",
                store.employees, floor * 1e6, coldPaintFloor(currentEmployee) * 1e6);
  addBenchNote(note);
  setConsoleBackend(nullptr);
  resetRecordStore();
}
