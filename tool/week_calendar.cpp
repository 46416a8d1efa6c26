/*
 * Makes an iCalendar file of one week's shifts in two passes over the same employees.
 * planWeekCalendar counts the events, words the warnings and records which shifts would repeat a
 * UID, or says why there is nothing to write. writeWeekCalendar then produces the text, leaving
 * out the shifts the plan recorded, and hands it to the sink in pieces. Both passes must be given
 * the same employees, heading and filter, since the plan refers to employees by index.
 */
#include "tool/week_calendar.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <unordered_map>

#include "payrota_version.h"
#include "store/compare_no_case.h"
#include "store/payroll.h"
#include "store/shift_rules.h"
#include "tool/ical_text.h"
#include "tool/record_text.h"
#include "tool/table.h"
#include "tool/week_starting.h"

namespace {

// 2020-01-01 00:00:00 UTC, where SEQUENCE counts from.
constexpr std::time_t kSequenceEpoch = 1577836800;
// The largest signed 32-bit value, which is also the upper end of an iCalendar integer.
constexpr long kLargestSequence = 2147483647;
// The writer hands on its text when this much has gathered.
constexpr std::size_t kPieceSize = 32 * 1024;

bool sameText(const std::string& a, const std::string& b) {
  // The limit reaches past the end of the longer text, so "Bar" does not match "Bars".
  return compareNoCase(a.c_str(), b.c_str(), std::max(a.size(), b.size()) + 1) == 0;
}

// A filter that is not set lets everyone through, and two that are set must both match. The
// department is compared without regard to case, the pay roll number exactly. Both passes call
// this, so they agree on who is in.
bool selected(const EmployeeRecord& e, const CalendarFilter& filter) {
  if (filter.department && !sameText(fieldUtf8(e.department), *filter.department)) return false;
  if (filter.payrollNumber && fieldUtf8(e.payrollNumber) != *filter.payrollNumber) return false;
  return true;
}

// Each part begins with a space, so the result can be appended to a phrase as it is, and is empty
// without a filter.
std::string filterText(const CalendarFilter& filter) {
  std::string text;
  if (filter.payrollNumber) text += " with pay roll number \"" + *filter.payrollNumber + "\"";
  if (filter.department) text += " in department \"" + *filter.department + "\"";
  return text;
}

// "Ann Baker (pay roll 1001), Monday 22:00-06:00", "(no pay roll number)"
// for one without.
std::string shiftName(const EmployeeRecord& e, int day) {
  const ShiftTime& s = e.schedule[day];
  const std::string payroll = fieldUtf8(e.payrollNumber);
  return fieldUtf8(e.name) +
         (payroll.empty() ? " (no pay roll number)" : " (pay roll " + payroll + ")") + ", " +
         kDayNames[day] + " " + clockText(s.startHour, s.startMinute) + "-" +
         clockText(s.endHour, s.endMinute);
}

// An empty problem text means that the shift can be entered. This has to accept the same shifts as
// the two tests in planWeekCalendar, or the events written would differ from those counted.
bool isEvent(const ShiftTime& s) { return hasShift(s) && *shiftProblem(s) == 0; }

// Every byte but letters, digits, '.', '_', '~' and (with keepHyphens)
// '-' as %XX. The pay roll number's hyphens are encoded, the store name's
// kept: the last two hyphens of a UID then part its three pieces.
void appendPercentEncoded(std::string& out, std::string_view text, bool keepHyphens) {
  static const char kHex[] = "0123456789ABCDEF";
  for (const char c : text) {
    // Made unsigned because a char may be negative, and its shifted value would then index before
    // kHex. UTF-8 is encoded byte by byte: "é" becomes %C3%A9.
    const unsigned char byte = static_cast<unsigned char>(c);
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
        c == '_' || c == '~' || (keepHyphens && c == '-')) {
      out += c;
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    }
  }
}

// The employee's piece of a UID: the pay roll number, or for an employee
// without one the department and name, which a record keeps for its life,
// as "<department>/<name>" (a pay roll number's '/' is encoded, so the two
// never meet).
std::string uidPerson(const EmployeeRecord& e) {
  std::string piece;
  const std::string payroll = fieldUtf8(e.payrollNumber);
  if (!payroll.empty()) {
    appendPercentEncoded(piece, payroll, false);
    return piece;
  }
  appendPercentEncoded(piece, fieldUtf8(e.department), false);
  piece += '/';
  appendPercentEncoded(piece, fieldUtf8(e.name), false);
  return piece;
}

// Collects the digits from the last to the first and then appends them in reverse. With value 7
// and width 2 it gathers '7' and '0' and appends "07"; a longer number is not cut. The value must
// not be negative, and the width at most 12, the size of the buffer.
void appendDigits(std::string& out, int value, int width) {
  char digits[12];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value > 0 || count < width);
  while (count > 0) out += digits[--count];
}

void appendDate(std::string& out, const CalendarDate& date) {
  appendDigits(out, date.year, 4);
  appendDigits(out, date.month, 2);
  appendDigits(out, date.day, 2);
}

// The dates of the week's days and of the Sunday after, where a shift
// that ends past 24:00 on Saturday ends.
std::array<CalendarDate, 8> weekDates(const CalendarDate& sunday) {
  std::array<CalendarDate, 8> dates;
  for (int day = 0; day < 8; ++day) dates[day] = minutesAfter(sunday, day * 24L * 60).date;
  return dates;
}

// "YYYYMMDDTHHMMSS" in floating time, minutes after the start of the day.
void appendFloatingTime(std::string& out, const std::array<CalendarDate, 8>& dates, int day,
                        int minutes) {
  // Whole days in minutes move the date on. Minute 1560 of Saturday (day 6) gives 1560 / 1440 = 1,
  // so dates[7], the next Sunday, and the remaining 120 minutes give T020000. Minutes must stay
  // below 2880, or Saturday would index past the array.
  appendDate(out, dates[day + minutes / (24 * 60)]);
  out += 'T';
  appendDigits(out, minutes % (24 * 60) / 60, 2);
  appendDigits(out, minutes % 60, 2);
  out += "00";
}

std::string stampText(std::time_t stamp) {
  std::tm utc{};
  gmtime_r(&stamp, &utc);
  // Larger than the usual 16 characters, so that even six fields of any int value fit.
  char text[80];
  std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
  return text;
}

// The text of one employee that every event of the employee repeats.
struct EmployeeTexts {
  std::string uidStart;    // "<store>-<pay roll>-"
  std::string summary;     // escaped
  std::string payroll;     // escaped
  std::string department;  // escaped
};

EmployeeTexts employeeTexts(const EmployeeRecord& e, const std::string& encodedStore) {
  EmployeeTexts texts;
  const std::string payroll = fieldUtf8(e.payrollNumber);
  const std::string department = fieldUtf8(e.department);
  // The percent-encoded pieces hold no character that iCalendar text has to escape, so unlike the
  // other fields this one does not go through appendIcalText.
  texts.uidStart = encodedStore + '-' + uidPerson(e) + '-';
  appendIcalText(texts.summary, department + ": " + fieldUtf8(e.name));
  appendIcalText(texts.payroll, payroll);
  appendIcalText(texts.department, department);
  return texts;
}

// Collects the text and hands it on in pieces.
class PieceWriter {
 public:
  // Keeps a reference to the sink, which must outlive the writer. The extra room is for the event
  // that takes the text past the piece size; clear keeps the capacity for the next piece.
  explicit PieceWriter(const TextSink& write) : write_(write) { text_.reserve(kPieceSize + 4096); }
  std::string& text() { return text_; }
  // Hands the text on once a piece has gathered; false once write stopped.
  bool pass(bool last = false) {
    // Once write has returned false it is not called again, and later calls keep returning false.
    if (!ok_ || (!last && text_.size() < kPieceSize)) return ok_;
    if (!text_.empty()) ok_ = write_(text_);
    text_.clear();
    return ok_;
  }

 private:
  const TextSink& write_;
  std::string text_;
  bool ok_ = true;
};

}  // namespace

long calendarSequence(std::time_t stamp) {
  if (stamp <= kSequenceEpoch) return 0;
  // One day after the epoch gives 86400. The minimum is taken in long long, so the result fits a
  // long of 32 bits too.
  return static_cast<long>(
      std::min<long long>(static_cast<long long>(stamp - kSequenceEpoch), kLargestSequence));
}

CalendarPlan planWeekCalendar(const std::vector<EmployeeRecord>& employees,
                              const CalendarHeading& heading, const CalendarFilter& filter) {
  CalendarPlan plan;
  bool anySelected = false;
  // The days with an event of each UID's employee piece so far, one bit a
  // day.
  std::unordered_map<std::string, unsigned> daysOf;
  for (std::size_t index = 0; index < employees.size(); ++index) {
    const EmployeeRecord& e = employees[index];
    if (!selected(e, filter)) continue;
    anySelected = true;
    unsigned* days = nullptr;
    std::string person;
    for (int day = 0; day < 7; ++day) {
      const ShiftTime& s = e.schedule[day];
      if (!hasShift(s)) continue;
      const std::string why = shiftProblem(s);
      if (!why.empty()) {
        plan.warnings.push_back(shiftName(e, day) + " " + why + "; left out");
        continue;
      }
      // The UID piece is built and looked up at the employee's first usable shift, and not at all
      // for one who has none. The pointer stays good for the remaining days.
      if (!days) {
        person = uidPerson(e);
        days = &daysOf[person];
      }
      // If two employees share number 1001 and both work on Monday (day 1, bit value 2), the first
      // sets the bit and the second is left out for that day. The second's Tuesday shift still
      // counts if the first has none then.
      if (*days & (1u << day)) {
        // Entries come out in rising order of employee and then day, which the writer relies on to
        // walk the list once.
        plan.sharedUids.push_back({index, day});
        std::string uid;
        appendPercentEncoded(uid, heading.storeName, true);
        uid += '-' + person + '-';
        appendDate(uid, minutesAfter(heading.sunday, day * 24L * 60).date);
        plan.warnings.push_back(shiftName(e, day) + " has the UID " + uid +
                                "@payrota of another shift (" +
                                (e.payrollNumber[0] ? "a shared pay roll number"
                                                    : "no pay roll number, and the same "
                                                      "department and name") +
                                "); left out");
        continue;
      }
      *days |= 1u << day;
      ++plan.events;
    }
  }
  if (plan.events > 0) return plan;
  // Tells a filter that matched nobody from employees who were selected but have no event. An
  // empty employee list without a filter takes the second wording.
  if (!anySelected && (filter.department || filter.payrollNumber))
    plan.nothing = "no employee" + filterText(filter) + "; no calendar written";
  else
    plan.nothing = "no shifts in the week starting " + isoDateText(heading.sunday) +
                   (filter.department || filter.payrollNumber ? " for the employees" : "") +
                   filterText(filter) + "; no calendar written";
  return plan;
}

bool writeWeekCalendar(const std::vector<EmployeeRecord>& employees, const CalendarHeading& heading,
                       const CalendarFilter& filter, const CalendarPlan& plan,
                       const TextSink& write) {
  PieceWriter writer(write);
  // The writer's own buffer. Passing a piece on empties it in place, so this reference stays valid
  // throughout.
  std::string& out = writer.text();
  std::string value;
  out += "BEGIN:VCALENDAR\r\n";
  appendContentLine(out, "VERSION", "2.0");
  appendContentLine(out, "PRODID",
                    std::string("-//Payrota//payrota-tool ") + kPayrotaVersion + "//EN");
  appendContentLine(out, "CALSCALE", "GREGORIAN");
  appendIcalText(value, heading.storeName + ": week starting " + isoDateText(heading.sunday));
  appendContentLine(out, "X-WR-CALNAME", value);

  std::string encodedStore;
  appendPercentEncoded(encodedStore, heading.storeName, true);
  const std::string stamp = stampText(heading.stamp);
  const std::string sequence = std::to_string(calendarSequence(heading.stamp));
  const std::array<CalendarDate, 8> dates = weekDates(heading.sunday);
  // Points at the next shift to leave out. It moves on only when that shift is met, so employees
  // and plan must match those of the planning pass.
  auto shared = plan.sharedUids.begin();
  for (std::size_t index = 0; index < employees.size(); ++index) {
    const EmployeeRecord& e = employees[index];
    if (!selected(e, filter)) continue;
    bool any = false;
    // Saves building the texts of an employee without events. Passing over one here cannot strand
    // the cursor, because shifts recorded in sharedUids satisfy isEvent.
    for (const ShiftTime& s : e.schedule) any = any || isEvent(s);
    if (!any) continue;
    const EmployeeTexts texts = employeeTexts(e, encodedStore);
    for (int day = 0; day < 7; ++day) {
      const ShiftTime& s = e.schedule[day];
      if (!isEvent(s)) continue;
      if (shared != plan.sharedUids.end() && shared->first == index && shared->second == day) {
        ++shared;
        continue;
      }
      out += "BEGIN:VEVENT\r\n";
      value = texts.uidStart;
      appendDate(value, dates[day]);
      value += "@payrota";
      appendContentLine(out, "UID", value);
      // The same for all events of one export. A later export has a higher number, up to the cap,
      // so calendar programs can take its events as newer revisions of those with the same UID.
      appendContentLine(out, "SEQUENCE", sequence);
      appendContentLine(out, "DTSTAMP", stamp);
      value.clear();
      appendFloatingTime(value, dates, day, startMinutes(s));
      appendContentLine(out, "DTSTART", value);
      value.clear();
      appendFloatingTime(value, dates, day, endMinutes(s));
      appendContentLine(out, "DTEND", value);
      appendContentLine(out, "SUMMARY", texts.summary);
      // Put together from parts that are already escaped, with the line breaks written as a
      // backslash and an n. Escaping the whole again would double the backslashes.
      value = "Pay roll number ";
      value += texts.payroll;
      value += "\\nHours: ";
      value += hoursText(storedShiftLength(s));
      value += "\\nDepartment: ";
      value += texts.department;
      appendContentLine(out, "DESCRIPTION", value);
      out += "END:VEVENT\r\n";
      // Asked only between events, so a piece never ends inside one.
      if (!writer.pass()) return false;
    }
  }
  out += "END:VCALENDAR\r\n";
  // Hands on what is left, however short.
  return writer.pass(true);
}
