// The planned shifts of one week as an iCalendar file (RFC 5545), written
// event by event as a stream of text: one event per shift, summary
// "Department: Name", a description with the pay roll number, the shift's
// hours and the department, start and end in floating local time (a shift
// ending past 24:00 ends on the next day). The calendar is named
// X-WR-CALNAME "<store>: week starting YYYY-MM-DD".
//
// An employee has at most one shift a day, so an event's UID is
// "<store>-<pay roll number>-<YYYYMMDD>@payrota" with the date of the
// schedule's day (a shift starting at 24:30 keeps its day's date) and the
// store name and pay roll number percent-encoded (every byte but letters,
// digits, '.', '_', '~' and the store name's '-'); an employee without a
// pay roll number has "<department>/<name>" in its place, each encoded so,
// as a record keeps both for its life. Importing the week again after a
// shift moved thus updates its event. SEQUENCE is the seconds from
// 2020-01-01 00:00 UTC to the DTSTAMP (0 before, at most 2^31 - 1): each
// export's events supersede those of an earlier one, as an importer needs
// to take a moved shift's new times.
//
// Shifts that cannot be events are left out with a warning: an end that is
// not after the start, or times the schedule editor cannot enter; and so
// is a shift whose UID an earlier one has (employees with one pay roll
// number, or with none and one department and name, both with a shift
// that day), since a calendar holds one event of a UID.
#pragma once

#include <cstddef>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "store/records.h"
#include "tool/calendar_date.h"

// Which employees go into the calendar; an empty filter takes all.
struct CalendarFilter {
  // Equal to the employee's department by compareNoCase (in UTF-8).
  std::optional<std::string> department;
  // Equal to the employee's pay roll number.
  std::optional<std::string> payrollNumber;
};

struct CalendarHeading {
  std::string storeName;
  CalendarDate sunday;  // the first day of the week
  std::time_t stamp;    // when the file is made: DTSTAMP and SEQUENCE
};

// The events the calendar will hold and the warnings (one line each,
// without a line end, in list order). With no event, nothing holds the
// line that says why ("no employee ..." or "no shifts ...").
struct CalendarPlan {
  std::size_t events = 0;
  std::vector<std::string> warnings;
  std::string nothing;
  // The shifts left out for a UID taken already: employee index, day.
  std::vector<std::pair<std::size_t, int>> sharedUids;
};

CalendarPlan planWeekCalendar(const std::vector<EmployeeRecord>& employees,
                              const CalendarHeading& heading, const CalendarFilter& filter);

// Gets the text in order, in pieces of some KB; false stops the writing.
using TextSink = std::function<bool(std::string_view)>;

// Writes the calendar the plan counted; false when write stopped it.
bool writeWeekCalendar(const std::vector<EmployeeRecord>& employees, const CalendarHeading& heading,
                       const CalendarFilter& filter, const CalendarPlan& plan,
                       const TextSink& write);

// The SEQUENCE of the events of a calendar made at stamp.
long calendarSequence(std::time_t stamp);
