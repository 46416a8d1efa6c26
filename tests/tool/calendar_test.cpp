// The week's shifts as iCalendar, read back with libical: one event per
// shift with floating local times, the day after for ends past 24:00, UIDs
// that stay the same from one export to the next, and the shifts that are
// left out.
#include <gtest/gtest.h>
#include <libical/ical.h>

#include <map>

#include "base/clock.h"
#include "tests/tool/tool_fixture.h"

namespace {

struct Event {
  std::string summary;
  std::string start;  // YYYY-MM-DD HH:MM
  std::string end;
  bool floating;  // neither UTC nor with a time zone
};

std::string timeOf(const icaltimetype& t) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", t.year, t.month, t.day, t.hour,
                t.minute);
  return text;
}

// The events of a calendar by UID; the calendar must parse.
std::map<std::string, Event> eventsOf(const std::string& text) {
  std::map<std::string, Event> events;
  icalcomponent* calendar = icalparser_parse_string(text.c_str());
  EXPECT_NE(calendar, nullptr);
  if (!calendar) return events;
  EXPECT_EQ(icalcomponent_isa(calendar), ICAL_VCALENDAR_COMPONENT);
  for (icalcomponent* e = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); e;
       e = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
    const icaltimetype start = icalcomponent_get_dtstart(e);
    const icaltimetype end = icalcomponent_get_dtend(e);
    const bool floating = !icaltime_is_utc(start) && !icaltime_is_utc(end) &&
                          icaltime_get_timezone(start) == nullptr &&
                          icaltime_get_timezone(end) == nullptr;
    EXPECT_FALSE(icaltime_is_null_time(icalcomponent_get_dtstamp(e)));
    events[icalcomponent_get_uid(e)] =
        Event{icalcomponent_get_summary(e), timeOf(start), timeOf(end), floating};
  }
  icalcomponent_free(calendar);
  return events;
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
  const ToolRun run = tool({"calendar", "--week-starting", "2026-05-17"});
  EXPECT_EQ(run.status, 0);
  const std::map<std::string, Event> events = eventsOf(run.out);
  const std::map<std::string, Event> expected{
      {"1001-20260518-0900@payrota",
       {"Deli: Baker, Anne", "2026-05-18 09:00", "2026-05-18 17:30", true}},
      {"1001-20260523-1800@payrota",
       {"Deli: Baker, Anne", "2026-05-23 18:00", "2026-05-24 01:30", true}},
      {"1002-20260517-0815@payrota",
       {"Deli: Jos\xc3\xa9", "2026-05-17 08:15", "2026-05-17 12:45", true}},
      {"2001-20260519-2430@payrota", {"Bakery: Lee", "2026-05-20 00:30", "2026-05-20 05:59", true}},
  };
  ASSERT_EQ(events.size(), expected.size());
  for (const auto& [uid, event] : expected) {
    ASSERT_EQ(events.count(uid), 1u) << uid;
    const Event& got = events.at(uid);
    EXPECT_EQ(got.summary, event.summary) << uid;
    EXPECT_EQ(got.start, event.start) << uid;
    EXPECT_EQ(got.end, event.end) << uid;
    EXPECT_TRUE(got.floating) << uid;
  }
  EXPECT_NE(run.out.find("DTSTART:20260518T090000\r\n"), std::string::npos);
  EXPECT_NE(run.out.find("DTSTAMP:20260514T120000Z\r\n"), std::string::npos);
  EXPECT_NE(run.out.find("SUMMARY:Deli: Baker\\, Anne\r\n"), std::string::npos);
  EXPECT_EQ(run.out.rfind("BEGIN:VCALENDAR\r\n", 0), 0u);
}

TEST_F(CalendarTest, ShiftsThatCannotBeEventsAreLeftOutWithAWarning) {
  const ToolRun run = tool({"calendar", "--week-starting", "2026-05-17"});
  EXPECT_EQ(run.err,
            "payrota-tool: warning: Lee (pay roll 2001), Thursday 09:00-09:00 has no length; "
            "left out\n"
            "payrota-tool: warning: Lee (pay roll 2001), Friday 09:75-17:00 has times the "
            "schedule editor cannot enter; left out\n"
            "payrota-tool: warning: Jos\xc3\xa9 (pay roll 1002), Wednesday 22:00-06:00 ends "
            "before it starts; left out\n");
}

// The same week exported again, after a shift changed its end, gives the
// same UIDs: a calendar program updates the events in place.
TEST_F(CalendarTest, ExportingAgainKeepsTheUids) {
  const std::map<std::string, Event> first =
      eventsOf(tool({"calendar", "--week-starting", "2026-05-17"}).out);
  rewindEmployees();
  currentEmployee->schedule[2].endHour = 28;  // Lee, the first in the list
  save();
  const std::map<std::string, Event> second =
      eventsOf(tool({"calendar", "--week-starting", "2026-05-17"}).out);
  ASSERT_EQ(first.size(), second.size());
  for (auto a = first.begin(), b = second.begin(); a != first.end(); ++a, ++b)
    EXPECT_EQ(a->first, b->first);
  EXPECT_EQ(second.at("2001-20260519-2430@payrota").end, "2026-05-20 04:59");
  // Another week gives other UIDs.
  EXPECT_EQ(eventsOf(tool({"calendar", "--week-starting", "2026-05-24"}).out)
                .count("1001-20260525-0900@payrota"),
            1u);
}

TEST_F(CalendarTest, DepartmentAndEmployeeFilters) {
  std::map<std::string, Event> events =
      eventsOf(tool({"calendar", "--week-starting", "2026-05-17", "--department", "dELI"}).out);
  EXPECT_EQ(events.size(), 3u);
  EXPECT_EQ(events.count("2001-20260519-2430@payrota"), 0u);

  const ToolRun one = tool({"calendar", "--week-starting", "2026-05-17", "--employee", "1001"});
  events = eventsOf(one.out);
  EXPECT_EQ(events.size(), 2u);
  EXPECT_EQ(one.err, "");

  const ToolRun none = tool(
      {"calendar", "--week-starting", "2026-05-17", "--department", "Deli", "--employee", "2001"});
  EXPECT_EQ(none.status, 0);
  EXPECT_TRUE(eventsOf(none.out).empty());
  EXPECT_EQ(none.err,
            "payrota-tool: warning: no employee with pay roll number \"2001\" in department "
            "\"Deli\"\n");
  EXPECT_EQ(tool({"calendar", "--week-starting", "2026-05-17", "--department", "Meat"}).err,
            "payrota-tool: warning: no employee in department \"Meat\"\n");
}

TEST_F(CalendarTest, SharedPayrollNumbersAreWarnedOf) {
  EmployeeRecord* twin = addRecord("Produce", "Zed", "1001", 9);
  twin->schedule[1] = {9, 0, 12, 0};
  save();
  const ToolRun run = tool({"calendar", "--week-starting", "2026-05-17", "--employee", "1001"});
  EXPECT_EQ(run.err,
            "payrota-tool: warning: Zed (pay roll 1001), Monday 09:00-12:00 has the UID "
            "1001-20260518-0900@payrota of another shift (a shared pay roll number); a calendar "
            "keeps one\n");
}

TEST_F(CalendarTest, WeekMustStartOnASundayGivenAsYyyyMmDd) {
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
  // A leap day that is a Sunday.
  EXPECT_EQ(tool({"calendar", "--week-starting", "2032-02-29"}).status, 0);
}

TEST_F(CalendarTest, OutputFile) {
  const ToolRun run = tool({"calendar", "--week-starting", "2026-05-17", "--output", "week.ics"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(eventsOf(readFileBytes("week.ics")).size(), 4u);
}

}  // namespace
