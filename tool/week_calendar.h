// The planned shifts of one week as an iCalendar file (RFC 5545), written
// with libical: one event per shift, summary "Department: Name", start and
// end in floating local time (a shift ending past 24:00 ends on the next
// day), and a UID made of the pay roll number, the shift's date and its
// start as stored, so that importing the week again updates its events.
//
// Shifts that cannot be events are left out with a warning: an end that is
// not after the start, or times the schedule editor cannot enter. A UID
// that two shifts share (employees with one pay roll number) is warned of.
#pragma once

#include <ctime>
#include <optional>
#include <string>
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

// sunday is the first day of the week; stamp the time the file is made
// (its DTSTAMP). Each warning is one line, without a line end.
std::string weekCalendar(const std::vector<EmployeeRecord>& employees, const CalendarDate& sunday,
                         const CalendarFilter& filter, std::time_t stamp,
                         std::vector<std::string>& warnings);
