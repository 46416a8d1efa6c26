/*
 * Builds the plain-text tables by joining fixed-width pieces into lines. fitText sets names flush
 * left, right sets figures flush right, and endLine strips the trailing blanks and ends the line.
 * In the report, header and rowLines both start with keyPart and repeat the same widths after it,
 * so a width changed in one must change in the other or the headings leave their figures.
 */
#include "tool/ledger_report_text.h"

#include "tool/table.h"

namespace {

// Both report lines fill it exactly: 49 + 6 + 11 + 13 for the first, 7 + 6 * 12 for the second.
constexpr std::size_t kLineWidth = 79;
// The report's first line: its name part, then weeks, overtime and wages.
constexpr std::size_t kKeyWidth = 49;
// By employee 38 + 1 + 10 and by department 24 + 13 + 12 both give kKeyWidth, so the weeks column
// starts at the same place in each grouping.
constexpr std::size_t kNameWidth = 38;
constexpr std::size_t kNumberWidth = 10;
constexpr std::size_t kDepartmentWidth = 24;
// The second line: an indent, then six hour columns.
constexpr std::size_t kHoursIndent = 7;
constexpr std::size_t kHoursWidth = 12;

// In UTF-8 a byte of the form 10xxxxxx continues the character begun before it.
bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// At least one blank before the text, more to make it width long.
std::string right(const std::string& text, std::size_t width) {
  // A figure as wide as its column still gets a blank, so it cannot run into its neighbour:
  // right("123456", 6) is seven characters long and shifts the rest by one.
  if (text.size() >= width) return " " + text;
  return std::string(width - text.size(), ' ') + text;
}

std::string endLine(std::string line) {
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line + "\n";
}

std::string rule() { return std::string(kLineWidth, '-') + "\n"; }

// "2026-05-20T09:15:00Z" as "2026-05-20 09:15".
std::string recordedText(const std::string& at) {
  // The minutes end at the 16th character; a text that is shorter or has no T in its place is
  // shown unchanged.
  if (at.size() < 16 || at[10] != 'T') return at;
  return at.substr(0, 10) + " " + at.substr(11, 5);
}

const char* groupingName(ReportGrouping by) {
  switch (by) {
    case ReportGrouping::kEmployee:
      return "employee";
    case ReportGrouping::kDepartment:
      return "department";
    case ReportGrouping::kWeek:
      return "week";
    case ReportGrouping::kStore:
      break;
  }
  return "store";
}

// The first line's name part, kKeyWidth wide.
std::string keyPart(ReportGrouping by, const std::string& key, const std::string& number,
                    const std::string& sales, const std::string& perHour) {
  switch (by) {
    case ReportGrouping::kEmployee:
      return fitText(key, kNameWidth) + " " + fitText(number, kNumberWidth);
    case ReportGrouping::kDepartment:
      return fitText(key, kDepartmentWidth) + right(sales, 13) + right(perHour, 12);
    case ReportGrouping::kWeek:
    case ReportGrouping::kStore:
      break;
  }
  return fitText(key, kKeyWidth);
}

std::string header(ReportGrouping by) {
  const char* key = by == ReportGrouping::kEmployee     ? "Name"
                    : by == ReportGrouping::kDepartment ? "Department"
                    : by == ReportGrouping::kWeek       ? "Week"
                                                        : "Store";
  std::string text = endLine(keyPart(by, key, "Number", "Sales", "Sales/hour") + right("Weeks", 6) +
                             right("Overtime %", 11) + right("Wages", 13));
  std::string hours(kHoursIndent, ' ');
  for (const char* name : {"Regular", "Overtime", "Sick", "Vacation", "Other", "Paid hours"})
    hours += right(name, kHoursWidth);
  return text + endLine(hours) + rule();
}

// The two lines of one row or of the totals.
std::string rowLines(ReportGrouping by, const std::string& key, const std::string& number,
                     const ReportSums& sums) {
  double percent = 0, perHour = 0;
  // A missing overtime share shows as "-" and missing sales as blanks, so neither reads as zero.
  const std::string overtime = overtimePercent(sums, percent) ? hoursText(percent) : "-";
  const std::string sales = sums.hasSales ? centsText(sums.salesCents) : "";
  const std::string salesRate = salesPerHour(sums, perHour) ? moneyText(perHour) : "";
  std::string text =
      endLine(keyPart(by, key, number, sales, salesRate) + right(std::to_string(sums.weeks), 6) +
              right(overtime, 11) + right(centsText(sums.wagesCents), 13));
  std::string hours(kHoursIndent, ' ');
  for (const double value :
       {sums.regular, sums.overtime, sums.sick, sums.vacation, sums.other, sums.paidHours})
    hours += right(hoursText(value), kHoursWidth);
  return text + endLine(hours);
}

}  // namespace

std::string fitText(const std::string& text, std::size_t width) {
  std::size_t characters = 0, end = 0;
  while (end < text.size()) {
    // The count goes up at the first byte of each character, and the cut falls before the
    // character that would exceed width, never inside one. "Zoë B" at width 3 stops at the blank
    // after four bytes, with characters at 4; the cap below brings it back to 3, so the padding
    // length cannot wrap around.
    if (!isContinuation(text[end]) && characters++ == width) break;
    ++end;
  }
  std::string fitted = text.substr(0, end);
  if (characters > width) characters = width;
  return fitted + std::string(width - characters, ' ');
}

std::string weeksText(const std::vector<RecordedWeek>& weeks) {
  // The columns add up to 79: 12 + 1 + 10 + 6 + 3 * 11 + 1, then 16 for the recorded time.
  std::string text =
      endLine(fitText("Store", 12) + " " + fitText("Week", 10) + right("Staff", 6) +
              right("Paid hours", 11) + right("Payroll", 11) + right("Sales", 11) + " Recorded");
  for (const RecordedWeek& week : weeks)
    text += endLine(fitText(week.store, 12) + " " + fitText(week.weekStarting, 10) +
                    right(std::to_string(week.employees), 6) +
                    right(hoursText(week.paidHours), 11) + right(centsText(week.payrollCents), 11) +
                    right(week.hasSales ? centsText(week.salesCents) : "", 11) + " " +
                    recordedText(week.recordedAt));
  return text;
}

std::string reportText(const LedgerReport& report, ReportGrouping by) {
  if (report.total.weeks == 0) return "No recorded weeks in the range.\n";
  std::string text =
      endLine(fitText(std::string("Hours and wages by ") + groupingName(by) + ", weeks starting " +
                          report.firstWeek + " to " + report.lastWeek,
                      kLineWidth));
  text += header(by);
  const bool storeLines = by != ReportGrouping::kStore;
  // Points at the store of the row before, so a heading is written when the store changes. Rows of
  // one store must stand together, or its heading would be repeated.
  const std::string* store = nullptr;
  for (const ReportRow& row : report.rows) {
    if (storeLines && (store == nullptr || *store != row.store)) {
      if (store != nullptr) text += "\n";
      text += endLine(fitText("Store: " + row.store, kLineWidth));
      store = &row.store;
    }
    text += rowLines(by, by == ReportGrouping::kStore ? row.store : row.key, row.payrollNumber,
                     row.sums);
  }
  return text + rule() + rowLines(by, "Total", "", report.total);
}
