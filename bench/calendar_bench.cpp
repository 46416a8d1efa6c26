// payrota-tool's calendar of the week against the least it needs: the same
// events formatted with snprintf from the loaded records into one buffer
// and written to the same kind of file (a temporary fsynced and renamed
// over the old one), the bytes checked equal; and the tool's peak resident
// memory over a calendar run against 1 KB per employee above the peak of
// the same run on a store of 20 employees (the program's own image, its
// libraries and buffers, which no store size changes), read as
// bench/tool_peak.h does.
#include <array>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "base/atomic_file.h"
#include "base/clock.h"
#include "bench/bench_failure.h"
#include "bench/bench_groups.h"
#include "bench/bench_table.h"
#include "bench/measure.h"
#include "bench/read_back.h"
#include "bench/tool_peak.h"
#include "payrota_version.h"
#include "store/lists.h"
#include "store/payroll.h"
#include "store/shift_rules.h"
#include "store/text_field.h"
#include "text/cp437.h"
#include "tool/calendar_date.h"
#include "tool/tool_command_line.h"
#include "tool/week_calendar.h"

namespace {

// Both the tool's runs and runLimit write to this name, so each timed run replaces the file left
// by the run before it.
constexpr const char* kCalendarFile = "week.ics";
// runLimit takes this date as day 0 of each schedule, and it is a Sunday; the calendar's name
// repeats the same text.
constexpr const char* kWeek = "2026-05-17";
// runLimit spells this same instant out in its DTSTAMP text, so a change here needs the same
// change there, or the byte comparison in benchCalendar stops the run.
constexpr std::time_t kStamp = 1778760000;  // 2026-05-14 12:00 UTC
// The store whose peak is the fixed part of the memory limit.
constexpr int kSmallStore = 20;

// Shared by the timed runs and the memory runs, so both measure the same command. The store's
// directory is left out because it differs from store to store.
const std::vector<std::string>& calendarArguments() {
  static const std::vector<std::string> arguments{"--store-name",    "Bench Store", "calendar",
                                                  "--week-starting", kWeek,         "--output",
                                                  kCalendarFile};
  return arguments;
}

// Runs the tool inside this process and returns its seconds. The argument list is built before the
// clock starts and the status is checked after it stops, so neither counts. A failed run ends in
// benchFailed with the tool's error text.
double runCalendar(const BenchStore& store) {
  std::vector<const char*> argv{"payrota-tool", "-C", store.directory.path().c_str()};
  for (const std::string& word : calendarArguments()) argv.push_back(word.c_str());
  std::ostringstream out, err;
  const double start = nowSeconds();
  const int status = runTool(static_cast<int>(argv.size()), argv.data(), out, err);
  const double seconds = nowSeconds() - start;
  if (status != 0) benchFailed("payrota-tool calendar failed: " + err.str());
  return seconds;
}

// A text field in UTF-8 with the TEXT escapes (the bench store's texts
// hold no line end).
void appendText(std::string& out, const char* field, std::size_t size) {
  // The text is added to what out already holds, which lets runLimit put a name behind its
  // department.
  const std::size_t length = fieldLength(field, size);
  for (std::size_t i = 0; i < length; ++i) {
    const char c = field[i];
    // A comma, semicolon or backslash gets a backslash in front: "Smith, Ann" becomes "Smith\,
    // Ann".
    if (c == ',' || c == ';' || c == '\\') out += '\\';
    // The cast matters where char is signed: byte 0x82 would be negative there, pass as below 0x80
    // and go out unconverted.
    if (static_cast<unsigned char>(c) < 0x80)
      out += c;
    else
      out += cp437ToUtf8(static_cast<unsigned char>(c));
  }
}

// Builds and writes the whole calendar itself and returns the seconds that took, file replacement
// included. The records must already be loaded, as it walks the employee list and never reads the
// store.
double runLimit() {
  const double start = nowSeconds();
  CalendarDate sunday;
  parseIsoDate(kWeek, sunday);
  // Eight dates for seven days: a shift that starts on the last day may end after midnight, and
  // its end then takes dates[7], here 20260524.
  std::array<std::string, 8> dates;
  for (int day = 0; day < 8; ++day) {
    const CalendarDate date = minutesAfter(sunday, day * 24L * 60).date;
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d", date.year, date.month, date.day);
    dates[day] = text;
  }
  // These header lines must match the tool's own byte for byte, since benchCalendar compares the
  // two files whole.
  std::string text =
      std::string("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Payrota//payrota-tool ") +
      kPayrotaVersion + "//EN\r\nCALSCALE:GREGORIAN\r\nX-WR-CALNAME:Bench Store: week starting " +
      kWeek + "\r\n";
  const long sequence = calendarSequence(kStamp);
  std::string summary, department, payroll;
  char event[1024];
  rewindEmployees();
  // The walk moves its own pointer, so currentEmployee stays on the first record.
  for (const EmployeeRecord* e = currentEmployee; e; e = e->next) {
    summary.clear();
    department.clear();
    payroll.clear();
    appendText(department, e->department, sizeof e->department);
    appendText(payroll, e->payrollNumber, sizeof e->payrollNumber);
    summary = department + ": ";
    appendText(summary, e->name, sizeof e->name);
    for (int day = 0; day < 7; ++day) {
      const ShiftTime& s = e->schedule[day];
      if (!hasShift(s)) continue;
      // Both count minutes from midnight of the shift's day and may pass 1440. A shift from 1320
      // to 1800 starts at 22:00 and ends at 06:00 one day later: 1800 / 1440 is 1 and 1800 % 1440
      // / 60 is 6.
      const int from = startMinutes(s), to = endMinutes(s);
      // In the format, %% yields a single percent sign, and \\n leaves a backslash and an n in the
      // file, the escaped form of a line break inside a TEXT value, not a real line end.
      const int count = std::snprintf(
          event, sizeof event,
          "BEGIN:VEVENT\r\nUID:Bench%%20Store-%s-%s@payrota\r\nSEQUENCE:%ld\r\n"
          "DTSTAMP:20260514T120000Z\r\nDTSTART:%sT%02d%02d00\r\nDTEND:%sT%02d%02d00\r\n"
          "SUMMARY:%s\r\nDESCRIPTION:Pay roll number %s\\nHours: %.2f\\nDepartment: %s\r\n"
          "END:VEVENT\r\n",
          payroll.c_str(), dates[day].c_str(), sequence, dates[day + from / 1440].c_str(),
          from % 1440 / 60, from % 60, dates[day + to / 1440].c_str(), to % 1440 / 60, to % 60,
          summary.c_str(), payroll.c_str(), static_cast<double>(storedShiftLength(s)),
          department.c_str());
      text.append(event, static_cast<std::size_t>(count));
    }
  }
  text += "END:VCALENDAR\r\n";
  if (!replaceFileAtomically(kCalendarFile, reinterpret_cast<const unsigned char*>(text.data()),
                             text.size()))
    benchFailed("the calendar limit cannot write its file");
  return nowSeconds() - start;
}

}  // namespace

// Checks first that tool and limit write equal bytes, then times them against each other, and last
// compares the tool's peak memory on this store with that on a small one.
void benchCalendar(const BenchStore& store) {
  loadBenchStore(store);
  // The clock must stand still before the first run: the stamp and the sequence number come from
  // it, and runLimit uses kStamp for both.
  fixClockForTesting(kStamp);
  runCalendar(store);
  // Kept past the comparison, because the note at the end reports its size.
  const std::string written = fileText(kCalendarFile);
  runLimit();
  // Without equal bytes the two times would measure different work, so the benchmark stops here.
  if (fileText(kCalendarFile) != written)
    benchFailed("the limit of the calendar does not write the calendar's bytes");
  const PairedMedians m = alternate(
      7, [&] { return runCalendar(store); }, [&] { return runLimit(); });
  // Given back only after the last timed run, since each of them needs the fixed stamp.
  useSystemClock();
  addBenchRow({"payrota-tool calendar", store.employees, Unit::kSeconds, m.project, m.limit, 2.0,
               m.runs,
               "the same events formatted with snprintf from the loaded records into one buffer, "
               "written to a temporary that is fsynced and renamed over the file"});
  std::remove(kCalendarFile);
  resetRecordStore();

  // Static, so the small store is made once and kept for later calls.
  static const BenchStore small = makeBenchStore(kSmallStore);
  std::vector<double> peaks, smallPeaks;
  // The two stores take turns, so a slow change in the machine's state touches both medians alike.
  for (int round = 0; round < kLeastRuns; ++round) {
    peaks.push_back(peakOfToolRun(store, calendarArguments()));
    smallPeaks.push_back(peakOfToolRun(small, calendarArguments()));
  }
  const double peak = median(peaks);
  const double fixed = median(smallPeaks);
  // Only employees beyond the small store earn extra memory: a store of 1020 has 1000 added and
  // may use 1,024,000 bytes above the fixed part.
  const int added = store.employees - kSmallStore;
  addBenchRow({"payrota-tool calendar peak memory", store.employees, Unit::kBytes, peak,
               fixed + 1024.0 * added, 1.0, kLeastRuns,
               "the peak of the same run on a store of 20 employees, plus 1024 bytes per further "
               "employee"});
  char note[240];
  // A store no larger than the small one has no added employees, so the figure per employee is
  // given as 0 instead of dividing by zero.
  std::snprintf(note, sizeof note,
                "payrota-tool calendar of %d employees (%zu bytes): peak %.0f bytes per employee "
                "above the %.2f MB of a store of %d, %.0f bytes per employee in all",
                store.employees, written.size(), added > 0 ? (peak - fixed) / added : 0.0,
                fixed / 1e6, kSmallStore, peak / store.employees);
  addBenchNote(note);
  std::remove((store.directory.path() + "/" + kCalendarFile).c_str());
}
