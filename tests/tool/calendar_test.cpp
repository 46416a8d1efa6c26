// The week's shifts as iCalendar, read back with libical: one event per
// shift with floating local times, the day after for ends past 24:00, UIDs
// of store, pay roll number and day that stay the same from one export to
// the next while SEQUENCE grows, the text rules of RFC 5545, the shifts
// that are left out and a week without any.
#include <gtest/gtest.h>
#include <libical/ical.h>

#include <algorithm>
#include <map>

#include "tool/ical_text.h"
#include "tool/week_calendar.h"

#include "base/clock.h"
#include "base/fault_seam.h"
#include "tests/tool/tool_fixture.h"

namespace {

struct Event {
  std::string summary;
  std::string start;  // YYYY-MM-DD HH:MM
  std::string end;
  bool floating;  // neither UTC nor with a time zone
  std::string description;
  int sequence;
};

std::string timeOf(const icaltimetype& t) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", t.year, t.month, t.day, t.hour,
                t.minute);
  return text;
}

// The events of a calendar by UID. The calendar must parse without one
// error (libical puts an X-LIC-ERROR property in the place of each line or
// value it cannot take), pass libical's restrictions and hold the
// properties every calendar and event needs.
std::map<std::string, Event> eventsOf(const std::string& text) {
  std::map<std::string, Event> events;
  icalcomponent* calendar = icalparser_parse_string(text.c_str());
  EXPECT_NE(calendar, nullptr);
  if (!calendar) return events;
  EXPECT_EQ(icalcomponent_isa(calendar), ICAL_VCALENDAR_COMPONENT);
  EXPECT_EQ(icalcomponent_count_errors(calendar), 0) << text;
  EXPECT_TRUE(icalrestriction_check(calendar));
  EXPECT_EQ(icalcomponent_count_errors(calendar), 0) << text;
  for (const icalproperty_kind kind : {ICAL_VERSION_PROPERTY, ICAL_PRODID_PROPERTY})
    EXPECT_EQ(icalcomponent_count_properties(calendar, kind), 1)
        << icalproperty_kind_to_string(kind);
  for (icalcomponent* e = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); e;
       e = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
    for (const icalproperty_kind kind :
         {ICAL_UID_PROPERTY, ICAL_DTSTAMP_PROPERTY, ICAL_DTSTART_PROPERTY, ICAL_DTEND_PROPERTY})
      EXPECT_EQ(icalcomponent_count_properties(e, kind), 1) << icalproperty_kind_to_string(kind);
    const icaltimetype start = icalcomponent_get_dtstart(e);
    const icaltimetype end = icalcomponent_get_dtend(e);
    const bool floating = !icaltime_is_utc(start) && !icaltime_is_utc(end) &&
                          icaltime_get_timezone(start) == nullptr &&
                          icaltime_get_timezone(end) == nullptr;
    EXPECT_FALSE(icaltime_is_null_time(icalcomponent_get_dtstamp(e)));
    const char* description = icalcomponent_get_description(e);
    events[icalcomponent_get_uid(e)] = Event{icalcomponent_get_summary(e),
                                             timeOf(start),
                                             timeOf(end),
                                             floating,
                                             description ? description : "",
                                             icalcomponent_get_sequence(e)};
  }
  icalcomponent_free(calendar);
  return events;
}

// The calendar's X-WR-CALNAME as libical reads it.
std::string calendarName(const std::string& text) {
  std::string name;
  icalcomponent* calendar = icalparser_parse_string(text.c_str());
  if (!calendar) return name;
  for (icalproperty* p = icalcomponent_get_first_property(calendar, ICAL_X_PROPERTY); p;
       p = icalcomponent_get_next_property(calendar, ICAL_X_PROPERTY))
    if (std::string(icalproperty_get_x_name(p)) == "X-WR-CALNAME") name = icalproperty_get_x(p);
  icalcomponent_free(calendar);
  return name;
}

// Every line ends in CR LF, holds at most 75 octets and, when it goes on
// the line before, starts with a blank and a character's first byte.
void expectFoldedLines(const std::string& text) {
  ASSERT_GE(text.size(), 2u);
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    ASSERT_NE(end, std::string::npos);
    const std::string line = text.substr(start, end - start);
    EXPECT_LE(line.size(), 75u) << line;
    EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
    if (!line.empty() && line[0] == ' ' && line.size() > 1) {
      EXPECT_NE(static_cast<unsigned char>(line[1]) & 0xC0, 0x80) << line;
    }
    start = end + 2;
  }
}

std::vector<std::string> withWeek(std::vector<std::string> extra, const char* week = "2026-05-17") {
  std::vector<std::string> words{"--store-name", "Harbour Road", "calendar", "--week-starting",
                                 week};
  words.insert(words.end(), extra.begin(), extra.end());
  return words;
}

class CalendarTest : public ToolTest {
 protected:
  void SetUp() override {
    ToolTest::SetUp();
    fixClockForTesting(1778760000);  // 2026-05-14 12:00 UTC
    EmployeeRecord* anne = addRecord("Deli", "Baker, Anne", "1001", 10);
    anne->schedule[1] = {9, 0, 17, 30};
    anne->schedule[6] = {18, 0, 25, 30};
    EmployeeRecord* jose = addRecord("Deli", "Jos\x82", "1002", 9);
    jose->schedule[0] = {8, 15, 12, 45};
    jose->schedule[3] = {22, 0, 6, 0};  // ends before it starts
    EmployeeRecord* lee = addRecord("Bakery", "Lee", "2001", 11);
    lee->schedule[2] = {24, 30, 29, 59};  // Tuesday's, all of it on Wednesday
    lee->schedule[4] = {9, 0, 9, 0};      // no length
    lee->schedule[5] = {9, 75, 17, 0};    // not a time
    save();
  }
  void TearDown() override {
    useSystemClock();
    ToolTest::TearDown();
  }
};

TEST_F(CalendarTest, OneEventPerShiftInFloatingTime) {
  const ToolRun run = tool(withWeek({}));
  EXPECT_EQ(run.status, 0);
  const std::map<std::string, Event> events = eventsOf(run.out);
  const std::map<std::string, Event> expected{
      {"Harbour%20Road-1001-20260518@payrota",
       {"Deli: Baker, Anne", "2026-05-18 09:00", "2026-05-18 17:30", true,
        "Pay roll number 1001\nHours: 8.50\nDepartment: Deli", 0}},
      {"Harbour%20Road-1001-20260523@payrota",
       {"Deli: Baker, Anne", "2026-05-23 18:00", "2026-05-24 01:30", true,
        "Pay roll number 1001\nHours: 7.50\nDepartment: Deli", 0}},
      {"Harbour%20Road-1002-20260517@payrota",
       {"Deli: Jos\xc3\xa9", "2026-05-17 08:15", "2026-05-17 12:45", true,
        "Pay roll number 1002\nHours: 4.50\nDepartment: Deli", 0}},
      // Tuesday's shift, all of it on Wednesday, keeps Tuesday's date.
      {"Harbour%20Road-2001-20260519@payrota",
       {"Bakery: Lee", "2026-05-20 00:30", "2026-05-20 05:59", true,
        "Pay roll number 2001\nHours: 5.48\nDepartment: Bakery", 0}},
  };
  ASSERT_EQ(events.size(), expected.size());
  for (const auto& [uid, event] : expected) {
    ASSERT_EQ(events.count(uid), 1u) << uid;
    const Event& got = events.at(uid);
    EXPECT_EQ(got.summary, event.summary) << uid;
    EXPECT_EQ(got.start, event.start) << uid;
    EXPECT_EQ(got.end, event.end) << uid;
    EXPECT_TRUE(got.floating) << uid;
    EXPECT_EQ(got.description, event.description) << uid;
    EXPECT_EQ(got.sequence, calendarSequence(1778760000)) << uid;
  }
  EXPECT_EQ(calendarName(run.out), "Harbour Road: week starting 2026-05-17");
  EXPECT_NE(run.out.find("DTSTART:20260518T090000\r\n"), std::string::npos);
  EXPECT_NE(run.out.find("DTSTAMP:20260514T120000Z\r\n"), std::string::npos);
  EXPECT_NE(run.out.find("SEQUENCE:200923200\r\n"), std::string::npos);
  EXPECT_NE(run.out.find("SUMMARY:Deli: Baker\\, Anne\r\n"), std::string::npos);
  EXPECT_EQ(run.out.rfind("BEGIN:VCALENDAR\r\nVERSION:2.0\r\n", 0), 0u);
  EXPECT_EQ(run.out.substr(run.out.size() - 15), "END:VCALENDAR\r\n");
  expectFoldedLines(run.out);
}

// Seconds since 2020-01-01 UTC, never below 0 nor above a signed 32-bit
// integer.
TEST(CalendarSequence, CountsSecondsFrom2020) {
  EXPECT_EQ(calendarSequence(1577836800), 0);
  EXPECT_EQ(calendarSequence(1577836801), 1);
  EXPECT_EQ(calendarSequence(0), 0);
  EXPECT_EQ(calendarSequence(1778760000), 200923200);
  EXPECT_EQ(calendarSequence(1577836800 + 4000000000LL), 2147483647);
}

TEST_F(CalendarTest, ShiftsThatCannotBeEventsAreLeftOutWithAWarning) {
  const ToolRun run = tool(withWeek({}));
  EXPECT_EQ(run.err,
            "payrota-tool: warning: Lee (pay roll 2001), Thursday 09:00-09:00 has no length; "
            "left out\n"
            "payrota-tool: warning: Lee (pay roll 2001), Friday 09:75-17:00 has times the "
            "schedule editor cannot enter; left out\n"
            "payrota-tool: warning: Jos\xc3\xa9 (pay roll 1002), Wednesday 22:00-06:00 ends "
            "before it starts; left out\n");
}

// The same week exported again later, after a shift moved, gives the same
// UIDs and a higher SEQUENCE: a calendar program replaces the events.
TEST_F(CalendarTest, AMovedShiftKeepsItsUidWithAHigherSequence) {
  const std::map<std::string, Event> first = eventsOf(tool(withWeek({})).out);
  rewindEmployees();
  currentEmployee->schedule[2] = {22, 0, 28, 0};  // Lee, the first in the list
  save();
  fixClockForTesting(1778760000 + 3600);
  const std::map<std::string, Event> second = eventsOf(tool(withWeek({})).out);
  ASSERT_EQ(first.size(), second.size());
  for (auto a = first.begin(), b = second.begin(); a != first.end(); ++a, ++b) {
    EXPECT_EQ(a->first, b->first);
    EXPECT_GT(b->second.sequence, a->second.sequence);
  }
  const Event& moved = second.at("Harbour%20Road-2001-20260519@payrota");
  EXPECT_EQ(moved.start, "2026-05-19 22:00");
  EXPECT_EQ(moved.end, "2026-05-20 04:00");
  // Another week gives other UIDs.
  EXPECT_EQ(
      eventsOf(tool(withWeek({}, "2026-05-24")).out).count("Harbour%20Road-1001-20260525@payrota"),
      1u);
}

// Without --store-name the store is named by its directory.
TEST_F(CalendarTest, StoreNamedByItsDirectoryWithoutStoreName) {
  const std::string directory = scratch->path().substr(scratch->path().rfind('/') + 1);
  const ToolRun run = tool({"calendar", "--week-starting", "2026-05-17"});
  ASSERT_EQ(run.status, 0);
  std::string encoded;
  for (const char c : directory) {
    if (std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '~' ||
        c == '-') {
      encoded += c;
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
      encoded += hex;
    }
  }
  EXPECT_EQ(eventsOf(run.out).count(encoded + "-1001-20260518@payrota"), 1u) << run.out;
  EXPECT_EQ(calendarName(run.out), directory + ": week starting 2026-05-17");
}

// Commas, semicolons, backslashes and line ends are escaped, long lines
// folded without splitting a character, and libical reads the texts back
// as they were.
TEST_F(CalendarTest, TextIsEscapedAndFoldedAsRfc5545Says) {
  const std::string store = "North; West, \\ \"Hall\"\nUpstairs";
  EmployeeRecord* long_name = addRecord("Meat", std::string(40, '\x82').c_str(), "3;1,\\-", 10);
  long_name->schedule[0] = {7, 0, 15, 0};
  save();
  const ToolRun run = tool(
      {"--store-name", store, "calendar", "--week-starting", "2026-05-17", "--department", "Meat"});
  ASSERT_EQ(run.status, 0) << run.err;
  expectFoldedLines(run.out);
  EXPECT_NE(run.out.find("X-WR-CALNAME:North\\; West\\, \\\\ \"Hall\"\\nUpstairs: week starting "
                         "2026-05-17\r\n"),
            std::string::npos)
      << run.out;
  EXPECT_EQ(calendarName(run.out), store + ": week starting 2026-05-17");
  const std::map<std::string, Event> events = eventsOf(run.out);
  ASSERT_EQ(events.size(), 1u);
  const auto& [uid, event] = *events.begin();
  EXPECT_EQ(uid,
            "North%3B%20West%2C%20%5C%20%22Hall%22%0AUpstairs-3%3B1%2C%5C%2D-20260517@payrota");
  std::string name;
  for (int i = 0; i < 40; ++i) name += "\xc3\xa9";
  EXPECT_EQ(event.summary, "Meat: " + name);
  EXPECT_EQ(event.description, "Pay roll number 3;1,\\-\nHours: 8.00\nDepartment: Meat");
}

// A store name that is not UTF-8 (a directory's name may be any bytes)
// still makes a calendar of UTF-8 that libical reads without an error.
TEST_F(CalendarTest, AStoreNameThatIsNotUtf8IsWrittenAsUtf8) {
  const std::string store = std::string(100, '\x80') + "\xff";
  const ToolRun run = tool({"--store-name", store, "calendar", "--week-starting", "2026-05-17"});
  ASSERT_EQ(run.status, 0) << run.err;
  expectFoldedLines(run.out);
  std::string replaced, encoded;
  for (int i = 0; i < 100; ++i) {
    replaced += "\xef\xbf\xbd";
    encoded += "%80";
  }
  EXPECT_EQ(calendarName(run.out), replaced + "\xef\xbf\xbd: week starting 2026-05-17");
  const std::map<std::string, Event> events = eventsOf(run.out);
  EXPECT_EQ(events.size(), 4u);
  EXPECT_EQ(events.count(encoded + "%FF-1001-20260518@payrota"), 1u);
}

TEST(IcalText, EscapesWhatTextMustAndFoldsAt75Octets) {
  const struct {
    const char* text;
    const char* escaped;
  } texts[] = {
      {"a,b;c\\d", "a\\,b\\;c\\\\d"},
      {"one\ntwo\r\nthree\rfour", "one\\ntwo\\nthree\\nfour"},
      {"tab\there\x01\x7f", "tab\there"},
      {"Caf\xc3\xa9: \"x\"", "Caf\xc3\xa9: \"x\""},
      // Bytes that are not well-formed UTF-8 (a lone continuation, a cut
      // character, an overlong form, a surrogate) become U+FFFD each.
      {"a\x80z\xff\xc3", "a\xef\xbf\xbdz\xef\xbf\xbd\xef\xbf\xbd"},
      {"\xc0\xaf\xed\xa0\x80\xf0\x9f\x98\x80",
       "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xf0\x9f\x98\x80"},
  };
  for (const auto& c : texts) {
    std::string out;
    appendIcalText(out, c.text);
    EXPECT_EQ(out, c.escaped) << c.text;
  }
  const std::string a73(73, 'a');
  const struct {
    std::string value;
    std::string line;
  } lines[] = {
      {a73, "X:" + a73 + "\r\n"},  // 75 octets: one line
      {a73 + "b", "X:" + a73 + "\r\n b\r\n"},
      {std::string(72, 'a') + "\xc3\xa9", "X:" + std::string(72, 'a') + "\r\n \xc3\xa9\r\n"},
      {std::string(150, 'c'),
       "X:" + std::string(73, 'c') + "\r\n " + std::string(74, 'c') + "\r\n " + "ccc\r\n"},
      // No character has more than three continuation bytes: a longer run
      // is cut after three steps back, and the folding ends.
      {std::string(100, '\x80'),
       "X:" + std::string(70, '\x80') + "\r\n " + std::string(30, '\x80') + "\r\n"},
  };
  for (const auto& c : lines) {
    std::string out = "kept";
    appendContentLine(out, "X", c.value);
    EXPECT_EQ(out, "kept" + c.line) << c.value;
  }
}

TEST_F(CalendarTest, DepartmentAndEmployeeFilters) {
  std::map<std::string, Event> events = eventsOf(tool(withWeek({"--department", "dELI"})).out);
  EXPECT_EQ(events.size(), 3u);
  EXPECT_EQ(events.count("Harbour%20Road-2001-20260519@payrota"), 0u);

  const ToolRun one = tool(withWeek({"--employee", "1001"}));
  events = eventsOf(one.out);
  EXPECT_EQ(events.size(), 2u);
  EXPECT_EQ(one.err, "");
}

// A week without one event is a failure of one line, and nothing is
// written: no empty calendar on standard output or in --output.
TEST_F(CalendarTest, AWeekWithoutShiftsWritesNothing) {
  EmployeeRecord* idle = addRecord("Produce", "Zed", "4001", 9);
  idle->schedule[3] = {10, 0, 10, 0};
  addRecord("Produce", "Amy", "4002", 9);
  save();
  const struct {
    std::vector<std::string> filter;
    std::string err;
  } cases[] = {
      {{"--department", "Deli", "--employee", "2001"},
       "payrota-tool: no employee with pay roll number \"2001\" in department \"Deli\"; no "
       "calendar written\n"},
      {{"--department", "Meat"},
       "payrota-tool: no employee in department \"Meat\"; no calendar written\n"},
      {{"--department", "produce"},
       "payrota-tool: warning: Zed (pay roll 4001), Wednesday 10:00-10:00 has no length; left "
       "out\n"
       "payrota-tool: no shifts in the week starting 2026-05-17 for the employees in department "
       "\"produce\"; no calendar written\n"},
      {{"--employee", "4002"},
       "payrota-tool: no shifts in the week starting 2026-05-17 for the employees with pay roll "
       "number \"4002\"; no calendar written\n"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> arguments = c.filter;
    arguments.insert(arguments.end(), {"--output", "week.ics"});
    const ToolRun run = tool(withWeek(arguments));
    EXPECT_EQ(run.status, 1) << c.err;
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(fileExists("week.ics"));
    EXPECT_EQ(tool(withWeek(c.filter)).out, "") << c.err;
  }
  // A store with no shift at all.
  for (EmployeeRecord* e = (rewindEmployees(), currentEmployee); e; e = e->next)
    for (ShiftTime& s : e->schedule) s = {};
  save();
  const ToolRun empty = tool(withWeek({}));
  EXPECT_EQ(empty.status, 1);
  EXPECT_EQ(empty.err,
            "payrota-tool: no shifts in the week starting 2026-05-17; no calendar written\n");
  EXPECT_EQ(empty.out, "");
}

TEST_F(CalendarTest, SharedPayrollNumbersAreWarnedOf) {
  EmployeeRecord* twin = addRecord("Produce", "Zed", "1001", 9);
  twin->schedule[1] = {9, 0, 12, 0};
  twin->schedule[2] = {9, 0, 12, 0};  // Anne has none on Tuesday
  save();
  const ToolRun run = tool(withWeek({"--employee", "1001"}));
  EXPECT_EQ(run.err,
            "payrota-tool: warning: Zed (pay roll 1001), Monday 09:00-12:00 has the UID "
            "Harbour%20Road-1001-20260518@payrota of another shift (a shared pay roll number); "
            "left out\n");
  // One event of each UID: Anne's Monday and Saturday, Zed's Tuesday.
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '@'), 3);
  const std::map<std::string, Event> events = eventsOf(run.out);
  EXPECT_EQ(events.at("Harbour%20Road-1001-20260518@payrota").summary, "Deli: Baker, Anne");
  EXPECT_EQ(events.at("Harbour%20Road-1001-20260519@payrota").summary, "Produce: Zed");
}

// Employees without a pay roll number are told apart by department and
// name, which a record keeps; only a second record of both is left out.
TEST_F(CalendarTest, EmployeesWithoutPayrollNumbersKeepTheirShifts) {
  for (const char* name : {"Amy", "Bo", "Bo"})
    addRecord("Produce", name, "", 9)->schedule[1] = {9, 0, 12, 0};
  addRecord("Produce", "Cy/2", "", 9)->schedule[1] = {13, 0, 15, 0};
  save();
  const ToolRun run = tool(withWeek({"--department", "produce"}));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err,
            "payrota-tool: warning: Bo (no pay roll number), Monday 09:00-12:00 has the UID "
            "Harbour%20Road-Produce/Bo-20260518@payrota of another shift (no pay roll number, "
            "and the same department and name); left out\n");
  const std::map<std::string, Event> events = eventsOf(run.out);
  EXPECT_EQ(events.size(), 3u);
  EXPECT_EQ(events.at("Harbour%20Road-Produce/Amy-20260518@payrota").summary, "Produce: Amy");
  EXPECT_EQ(events.at("Harbour%20Road-Produce/Bo-20260518@payrota").summary, "Produce: Bo");
  EXPECT_EQ(events.at("Harbour%20Road-Produce/Cy%2F2-20260518@payrota").start, "2026-05-18 13:00");
}

TEST_F(CalendarTest, WeekMustStartOnASundayGivenAsYyyyMmDdIn1900To2999) {
  const struct {
    std::vector<std::string> arguments;
    const char* err;
  } cases[] = {
      {{"--week-starting", "2026-05-14"},
       "payrota-tool: --week-starting 2026-05-14 is a Thursday; the week starts on a Sunday\n"},
      {{"--week-starting", "2026-05-16"},
       "payrota-tool: --week-starting 2026-05-16 is a Saturday; the week starts on a Sunday\n"},
      {{"--week-starting", "2026-02-29"},
       "payrota-tool: --week-starting 2026-02-29 is not a date of the form YYYY-MM-DD\n"},
      {{"--week-starting", "17.05.2026"},
       "payrota-tool: --week-starting 17.05.2026 is not a date of the form YYYY-MM-DD\n"},
      {{"--week-starting", "2026-5-17"},
       "payrota-tool: --week-starting 2026-5-17 is not a date of the form YYYY-MM-DD\n"},
      {{"--week-starting", "1899-12-31"},
       "payrota-tool: --week-starting 1899-12-31 is outside the years 1900 to 2999\n"},
      {{"--week-starting", "3000-01-05"},
       "payrota-tool: --week-starting 3000-01-05 is outside the years 1900 to 2999\n"},
      {{"--week-starting", "0000-01-02"},
       "payrota-tool: --week-starting 0000-01-02 is outside the years 1900 to 2999\n"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> words{"calendar"};
    words.insert(words.end(), c.arguments.begin(), c.arguments.end());
    const ToolRun run = tool(words);
    EXPECT_EQ(run.status, 2) << c.err;
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.out, "");
  }
  const ToolRun missing = tool({"calendar"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.err.find('\n'), missing.err.size() - 1);
  EXPECT_NE(missing.err.find("--week-starting"), std::string::npos);
  // A leap day that is a Sunday, and the first and last weeks allowed (the
  // last one's Saturday shift ends in 3000).
  EXPECT_EQ(tool({"calendar", "--week-starting", "2032-02-29"}).status, 0);
  EXPECT_EQ(tool({"calendar", "--week-starting", "1900-01-07"}).status, 0);
  const ToolRun last = tool(withWeek({}, "2999-12-29"));
  EXPECT_EQ(last.status, 0);
  EXPECT_EQ(eventsOf(last.out).at("Harbour%20Road-1001-30000104@payrota").end, "3000-01-05 01:30");
}

TEST_F(CalendarTest, OutputFile) {
  const ToolRun run = tool(withWeek({"--output", "week.ics"}));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(readFileBytes("week.ics"), tool(withWeek({})).out);
  EXPECT_EQ(eventsOf(readFileBytes("week.ics")).size(), 4u);
}

// A calendar much larger than one piece of the writer comes whole, to
// standard output and to a file alike.
TEST_F(CalendarTest, ALargeWeekIsWrittenWhole) {
  for (int i = 0; i < 400; ++i) {
    EmployeeRecord* e = addRecord("Stock", ("Picker " + std::to_string(i)).c_str(),
                                  std::to_string(5000 + i).c_str(), 9);
    for (int day = 0; day < 7; ++day) e->schedule[day] = {6, 0, 14, 0};
  }
  save();
  const ToolRun run = tool(withWeek({"--department", "Stock"}));
  ASSERT_EQ(run.status, 0);
  EXPECT_GT(run.out.size(), 3u * 32 * 1024);
  EXPECT_EQ(eventsOf(run.out).size(), 2800u);
  ASSERT_EQ(tool(withWeek({"--department", "Stock", "--output", "big.ics"})).status, 0);
  EXPECT_EQ(readFileBytes("big.ics"), run.out);
  // A write that fails after the first pieces is one line and status 1.
  const ToolRun full = tool(withWeek({"--department", "Stock", "--output", "/dev/full"}));
  EXPECT_EQ(full.status, 1);
  EXPECT_EQ(full.err, "payrota-tool: cannot write /dev/full: No space left on device\n");
  // A disk that fills after the first pieces leaves the file it was to
  // replace as it was, and no temporary.
  writeFileBytes("big.ics", "last week's\r\n");
  failSystemCall(SystemCall::kWrite, ENOSPC, 3);
  const ToolRun cut = tool(withWeek({"--department", "Stock", "--output", "big.ics"}));
  clearSystemCallFaults();
  EXPECT_EQ(cut.status, 1);
  EXPECT_EQ(cut.err, "payrota-tool: cannot write big.ics: No space left on device\n");
  EXPECT_EQ(readFileBytes("big.ics"), "last week's\r\n");
  EXPECT_FALSE(fileExists("big.ics.tmp"));
}

}  // namespace
