#include "shell/start_screen.h"

#include <cerrno>
#include <cstdio>

#include "access/infraction_log.h"
#include "base/clock.h"
#include "base/read_open.h"
#include "console/backend.h"
#include "console/ending_signal.h"
#include "console/keys.h"
#include "console/screen.h"
#include "screens/listing_pager.h"
#include "screens/windows.h"
#include "store/record_files.h"
#include "text/banner.h"

namespace {

constexpr unsigned char kTopLeft = 201, kTopRight = 187, kBottomLeft = 200, kBottomRight = 188;
constexpr unsigned char kHorizontal = 205, kVertical = 186;
constexpr int kLogLineSize = 80;

void printFrameLine(unsigned char left, unsigned char right) {
  char line[81];
  line[0] = static_cast<char>(left);
  for (int i = 1; i <= 78; ++i) line[i] = static_cast<char>(kHorizontal);
  line[79] = static_cast<char>(right);
  line[80] = 0;
  printText("%s", line);
}

void drawFrame() {
  printFrameLine(kTopLeft, kTopRight);
  for (int row = 3; row <= 23; ++row) {
    setTextPosition(row, 1);
    printText("%c", kVertical);
    setTextPosition(row, 80);
    printText("%c", kVertical);
  }
  printFrameLine(kBottomLeft, kBottomRight);
}

void printOnNextRow(int column, const char* text) {
  setTextPosition(nextListingRow(), column);
  printText("%s", text);
}

// Reads one log line into line (at most 79 characters; the rest of a longer
// line is skipped). The line feed is not kept. A log that cannot be read
// (null) gives an empty line.
void readLogLine(std::FILE* log, char (&line)[kLogLineSize]) {
  int length = 0;
  if (log)
    for (int c = std::getc(log); c != EOF && c != '\n'; c = std::getc(log))
      if (length < kLogLineSize - 1) line[length++] = static_cast<char>(c);
  line[length] = 0;
}

void listInfractions() {
  // Something of the log's name that is no regular file (a directory, a
  // FIFO, a device) is a log that cannot be read: never opened or waited
  // on, its listing ends at once.
  // A link in the log's place is no log: the writers never write through
  // one, so what it leads to was never logged.
  std::FILE* log = openStreamForReading(kInfractionLog, LinkRule::kRefuse);
  if (log || errno != ENOENT) {
    printOnNextRow(3,
                   "The following is a list of unauthorized attempts to access the data in this");
    printOnNextRow(3, "system since the last proper logon:");
    char line[kLogLineSize];
    // A read error (a failing disk) sets the error indicator, never the
    // end-of-file one: stop there too.
    do {
      readLogLine(log, line);
      printOnNextRow(10, line);
    } while (log && !std::feof(log) && !std::ferror(log));
    if (log) std::fclose(log);
  }
  std::remove(kInfractionLog);
}

}  // namespace

const char* greetingWord(int hour) {
  if (hour > 17) return "evening,";
  if (hour > 11) return "afternoon,";
  return "morning,";
}

void showStartScreen(std::time_t startTime) {
  const int hour = localHour(startTime);
  consoleBackend().beginFullScreen();
  clearWholeScreen();
  printText("%s\n", kBannerLine);
  drawFrame();
  setTextWindow(kContentWindow);
  clearWindow();
  setTextPosition(1, 1);
  printText("Good %s", greetingWord(hour));
  listingRow = 3;
  listInfractions();
  printOnNextRow(3, "working...");
  // A save of both files cut short between its renames is finished or
  // undone first; one that cannot be finished leaves both files unread, so
  // that no half of it is loaded (and no save of this run writes over it).
  const bool pairWhole = recoverBeforeLoading();
  setTextPosition(nextListingRow(), 3);
  printText("%s", pairWhole && loadEmployees() ? "Employee Records have been loaded."
                                               : "Unable to load Employee Records.");
  setTextPosition(nextListingRow(), 3);
  printText("%s", pairWhole && loadDepartments() ? "Department Records have been loaded."
                                                 : "Unable to load Department Records.");
  // The records are in memory from here on: a hang-up or termination saves
  // them instead of ending the program at once.
  armEndingSignals();
  printOnNextRow(3, "press any key to continue...");
  readKey();
}
