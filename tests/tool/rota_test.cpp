// payrota-tool rota: the week drawn for printing, read back as a person's
// viewer sees it (pdfinfo, pdftotext -layout), as SVG and PNG page files,
// and the errors of the built program. The overview's pages come first;
// the tests find the department pages after them by their footers.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cairo.h>

#include <cstdio>
#include <map>
#include <sstream>

#include "drawing/drawn_text_log.h"
#include "store/lists.h"
#include "store/payroll.h"
#include "store/records.h"
#include "tests/support/files.h"
#include "tests/support/page_pixels.h"
#include "tests/support/pdf_reading.h"
#include "tests/support/records.h"
#include "tests/tool/tool_fixture.h"
#include "text/two_decimals.h"
#include "tool/record_text.h"
#include "tool/rota_pages.h"
#include "tools/demo_week.h"

namespace {

std::string twoDecimals(double value) {
  char text[kTwoDecimalsRoom];
  formatTwoDecimals(value, text);
  return text;
}

// The text a valid shift is printed with.
std::string shiftText(const ShiftTime& s) {
  char text[40];
  const int start = s.startHour * 60 + s.startMinute, end = s.endHour * 60 + s.endMinute;
  std::snprintf(text, sizeof text, "%s%02d:%02d\u2013%02d:%02d%s", start >= 1440 ? "+1 " : "",
                start / 60 % 24, start % 60, end / 60 % 24, end % 60,
                start < 1440 && end > 1440 ? " +1" : "");
  return text;
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The line of the page's text that starts (after blanks) with text.
std::string lineStarting(const std::string& page, const std::string& text) {
  for (const std::string& line : linesOf(page)) {
    const std::size_t first = line.find_first_not_of(' ');
    if (first != std::string::npos && line.compare(first, text.size(), text) == 0) return line;
  }
  return "";
}

// The line after the one lineStarting finds: a row's F/P and hours.
std::string lineAfter(const std::string& page, const std::string& text) {
  const std::vector<std::string> lines = linesOf(page);
  const std::string found = lineStarting(page, text);
  for (std::size_t i = 0; i + 1 < lines.size(); ++i)
    if (lines[i] == found) return lines[i + 1];
  return "";
}

// Where pdftotext finds the first word of the page that starts with
// text: its left and right edges.
std::pair<double, double> wordEdges(const std::string& path, int page, const std::string& text) {
  const std::string boxes = programOutput(
      {"pdftotext", "-f", std::to_string(page), "-l", std::to_string(page), "-bbox", path, "-"});
  const std::size_t word = boxes.find("\">" + text);
  if (word == std::string::npos) return {-1, -1};
  const std::size_t start = boxes.rfind("<word", word);
  double xMin = -1, yMin = -1, xMax = -1;
  std::sscanf(boxes.c_str() + start, "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\"", &xMin, &yMin,
              &xMax);
  return {xMin, xMax};
}

bool has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The department pages of a rota: the last `departmentPages` of it, each
// numbered in its footer.
void expectFooters(const std::string& path, int pages, int departmentPages) {
  for (int page = pages - departmentPages + 1; page <= pages; ++page)
    EXPECT_TRUE(has(pdfText(path, page, page),
                    "Page " + std::to_string(page) + " of " + std::to_string(pages)))
        << page;
}

class RotaTest : public ToolTest {
 protected:
  ScratchDirectory out;
};

TEST_F(RotaTest, TheDemoWeekHasEveryShiftTheDaySumsAndTheWageCost) {
  ASSERT_TRUE(buildDemoWeek());
  save();
  const std::string path = out.file("demo.pdf");
  const ToolRun run = tool(
      {"--store-name", "Demo Store", "rota", "--week-starting", "2026-12-20", "--output", path});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const PdfFacts facts = pdfFacts(path);
  EXPECT_EQ(run.out, "Wrote " + path + " (" + std::to_string(facts.pages) + " pages)\n");
  EXPECT_EQ(facts.title, "Rota: Demo Store, week starting 2026-12-20");
  EXPECT_EQ(facts.width, 842);
  EXPECT_EQ(facts.height, 595);
  EXPECT_TRUE(facts.tagged);

  // Five departments, one page each, after the overview.
  std::vector<std::string> departments;
  const std::vector<const EmployeeRecord*> employees = employeeListRecords();
  for (const EmployeeRecord* e : employees)
    if (departments.empty() || departments.back() != fieldUtf8(e->department))
      departments.push_back(fieldUtf8(e->department));
  ASSERT_EQ(departments.size(), 5u);
  const int first = facts.pages - 4;
  ASSERT_GE(first, 2);
  expectFooters(path, facts.pages, 5);
  // A bookmark for each department's page.
  const std::string xml = programOutput({"pdftohtml", "-stdout", "-xml", "-i", path});
  for (std::size_t d = 0; d < departments.size(); ++d)
    EXPECT_TRUE(has(xml, "<item page=\"" + std::to_string(first + static_cast<int>(d)) + "\">" +
                             departments[d] + "</item>"))
        << departments[d];
  int shifts = 0, nightShifts = 0;
  for (const EmployeeRecord* e : employees) {
    const auto place = std::find(departments.begin(), departments.end(), fieldUtf8(e->department));
    const int page = first + static_cast<int>(place - departments.begin());
    const std::string text = pdfText(path, page, page);
    EXPECT_TRUE(has(text, "Sunday 20 Dec \u2013 Saturday 26 Dec 2026")) << page;
    EXPECT_TRUE(has(text, "Sun 20 Dec") && has(text, "Wed 23 Dec") && has(text, "Sat 26 Dec"));
    // The row: the name, then the week's shifts in day order.
    const std::string row = lineStarting(text, fieldUtf8(e->name));
    ASSERT_FALSE(row.empty()) << fieldUtf8(e->name);
    std::size_t at = 0;
    for (const ShiftTime& s : e->schedule) {
      if (s.startHour == 0 && s.startMinute == 0 && s.endHour == 0 && s.endMinute == 0) continue;
      at = row.find(shiftText(s), at);
      EXPECT_NE(at, std::string::npos) << row << " lacks " << shiftText(s);
      ++shifts;
      if (s.endHour >= 24) ++nightShifts;
    }
    const std::string detail = lineAfter(text, fieldUtf8(e->name));
    EXPECT_TRUE(has(detail, std::string(1, e->employment) + " \u00b7 " +
                                twoDecimals(plannedWeekHours(*e)) + " h"))
        << detail;
    EXPECT_EQ(has(detail, "over 40 h"), plansOvertime(*e)) << detail;
  }
  EXPECT_GT(shifts, 100);
  EXPECT_GT(nightShifts, 0);

  // Each department's plan, its scheduled sums and its wage cost.
  rewindDepartments();
  for (const DepartmentRecord* d = currentDepartment; d; d = d->next) {
    const auto place = std::find(departments.begin(), departments.end(), fieldUtf8(d->name));
    ASSERT_NE(place, departments.end());
    const int page = first + static_cast<int>(place - departments.begin());
    const std::string text = pdfText(path, page, page);
    const std::string planned = lineStarting(text, "Planned hours");
    EXPECT_TRUE(has(planned, "week " + twoDecimals(departmentWeekHours(*d)) + " h")) << planned;
    std::size_t at = 0;
    for (float hours : d->dayHours) {
      at = planned.find(twoDecimals(hours), at);
      EXPECT_NE(at, std::string::npos) << planned;
    }
    EXPECT_TRUE(has(lineStarting(text, "Scheduled hours"),
                    "week " + twoDecimals(departmentWeekHours(*d)) + " h"));
    EXPECT_TRUE(has(text, "Planned wage cost of the week: " + twoDecimals(d->payroll)));
  }
}

// Names from code page 437, a name cut inside its column, night shifts,
// a shift that is not one, a department without a record and a record
// without employees, on Letter paper.
TEST_F(RotaTest, SmallStoreOnLetterPaper) {
  const std::string longName(59, 'W');
  EmployeeRecord* anna = appendRecord("Caf\x82", "M\x81ller, J\x84nne \xe1\xe0\xe2", "1", 10);
  anna->employment = 'F';
  anna->schedule[0] = {9, 0, 17, 30};
  anna->schedule[6] = {22, 0, 27, 15};   // Saturday's, into Sunday after the week
  anna->schedule[2] = {24, 30, 29, 59};  // all of it on Wednesday
  EmployeeRecord* cut = appendRecord("Caf\x82", longName.c_str(), "2", 10);
  cut->employment = 'P';
  cut->schedule[1] = {17, 0, 9, 0};   // ends before it starts
  cut->schedule[3] = {9, 75, 12, 0};  // not a time
  EmployeeRecord* over = appendRecord("Ni\xa4os", "Over, Time", "3", 10);
  for (int day = 0; day < 6; ++day) over->schedule[day] = {8, 0, 15, 0};
  DepartmentRecord* garden = appendDepartmentRecord("Garden", 321.5f);
  for (float& hours : garden->dayHours) hours = 6;
  save();

  const std::string path = out.file("small.pdf");
  const ToolRun run = tool({"--store-name", "Zoë's", "rota", "--week-starting", "2026-12-27",
                            "--paper", "letter", "--output", path});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err,
            "payrota-tool: warning: " + longName +
                " (Caf\u00e9), Monday 17:00-09:00 ends before it starts; marked on the rota "
                "without a bar\n"
                "payrota-tool: warning: " +
                longName +
                " (Caf\u00e9), Wednesday 09:75-12:00 has times the schedule editor cannot "
                "enter; marked on the rota without a bar\n");
  const PdfFacts facts = pdfFacts(path);
  EXPECT_EQ(facts.width, 792);
  EXPECT_EQ(facts.height, 612);
  expectFooters(path, facts.pages, 3);
  const int first = facts.pages - 2;
  const std::string cafe = pdfText(path, first, first);
  EXPECT_TRUE(has(cafe, "Caf\u00e9"));
  EXPECT_TRUE(has(cafe, "Sunday 27 Dec 2026 \u2013 Saturday 2 Jan 2027"));
  EXPECT_TRUE(has(cafe, "Sat 2 Jan"));
  const std::string anne = lineStarting(cafe, "M\u00fcller, J\u00e4nne \u00df\u03b1\u0393");
  EXPECT_TRUE(has(anne, "09:00\u201317:30")) << cafe;
  EXPECT_TRUE(has(anne, "+1 00:30\u201305:59")) << anne;
  EXPECT_TRUE(has(anne, "22:00\u201303:15 +1")) << anne;
  // The long name is cut inside its column (the viewer still finds all
  // of it: the ellipsis stands for the rest); the invalid shifts are
  // marked.
  const double nameEnd = wordEdges(path, first, longName).second;
  EXPECT_GT(nameEnd, kPageMargin + 100);
  EXPECT_LT(nameEnd, wordEdges(path, first, "Sun").first);
  const std::string cutRow = lineStarting(cafe, "WWWWWWWWWW");
  EXPECT_TRUE(has(cutRow, "17:00\u201309:00 \u2717")) << cutRow;
  EXPECT_TRUE(has(cutRow, "09:75\u201312:00 \u2717")) << cutRow;
  EXPECT_TRUE(has(cafe, "no plan"));
  EXPECT_TRUE(has(cafe, "Planned wage cost of the week: no plan"));

  const std::string ninos = pdfText(path, first + 1, first + 1);
  EXPECT_TRUE(has(ninos, "Ni\u00f1os"));
  EXPECT_TRUE(has(ninos, "42.00 h")) << ninos;
  EXPECT_TRUE(has(ninos, "over 40 h"));

  const std::string empty = pdfText(path, first + 2, first + 2);
  EXPECT_TRUE(has(empty, "Garden"));
  EXPECT_TRUE(has(empty, "No employees in this department this week."));
  EXPECT_TRUE(has(lineStarting(empty, "Planned hours"), "week 42.00 h"));
  EXPECT_TRUE(has(empty, "Planned wage cost of the week: 321.50"));

  // Only one department, named in another case.
  const ToolRun one =
      tool({"rota", "--week-starting", "2026-12-27", "--department", "GARDEN", "--output", path});
  ASSERT_EQ(one.status, 0) << one.err;
  const int pages = pdfFacts(path).pages;
  EXPECT_TRUE(has(pdfText(path, pages, pages), "Garden"));
  EXPECT_FALSE(has(pdfText(path), "Ni\u00f1os"));
  // Typed in UTF-8; only A to Z are matched without regard to case.
  EXPECT_EQ(
      tool({"rota", "--week-starting", "2026-12-27", "--department", "cAF\u00e9", "--output", path})
          .status,
      0);
  EXPECT_EQ(
      tool({"rota", "--week-starting", "2026-12-27", "--department", "caf\u00c9", "--output", path})
          .status,
      1);
  const ToolRun unknown =
      tool({"rota", "--week-starting", "2026-12-27", "--department", "Dairy", "--output", path});
  EXPECT_EQ(unknown.status, 1);
  EXPECT_EQ(unknown.err, "payrota-tool: no department \"Dairy\" in the store; no rota written\n");
}

// Nothing of a department's pages lies within the margin, on either
// paper, however long the names and however late the shifts, even one
// that starts after Saturday's midnight.
TEST_F(RotaTest, StaysInsideTheMarginOnA4AndLetter) {
  for (int i = 0; i < 30; ++i) {
    EmployeeRecord* e = appendRecord(std::string(19, 'D').c_str(), std::string(59, 'M').c_str());
    e->employment = 'F';
    for (int day = 0; day < 7; ++day) e->schedule[day] = {0, 0, 29, 59};
    // Saturday's not a shift, or all of it after midnight: past the week.
    e->schedule[6] = i % 2 ? ShiftTime{24, 30, 29, 59} : ShiftTime{17, 0, 9, 0};
  }
  save();
  const std::string path = out.file("edge.pdf");
  for (const char* paper : {"a4", "letter"}) {
    const ToolRun run = tool({"--store-name", std::string(300, 'W'), "rota", "--week-starting",
                              "2026-12-20", "--paper", paper, "--output", path});
    ASSERT_EQ(run.status, 0) << run.err;
    const int pages = pdfFacts(path).pages;
    for (int page : {pages - 1, pages}) {
      const PagePixels pixels = renderPdfPage(path, page, out.path());
      EXPECT_EQ(pixels.inkInBand(static_cast<int>(kPageMargin) - 1), 0) << paper << page;
      EXPECT_GT(pixels.ink(), 1000) << paper << page;
    }
  }
}

// A day off leaves its cell blank: no bar and none of the time scale's
// ticks, while the worked days around it, in its row and in the rows
// above and below, have both.
TEST_F(RotaTest, ADayOffIsBlank) {
  for (const char* name : {"Row A", "Row B", "Row C", "Row D"}) {
    EmployeeRecord* e = appendRecord("Bakery", name);
    e->employment = 'P';
    e->schedule[0] = {9, 0, 17, 0};
    e->schedule[1] = {9, 0, 17, 0};
    if (name[4] == 'C') e->schedule[0] = {};  // off on Sunday
  }
  save();
  const std::string path = out.file("off.pdf");
  std::vector<DrawnText> texts;
  setDrawnTextLog(&texts);
  const ToolRun run = tool({"rota", "--week-starting", "2026-12-20", "--output", path});
  setDrawnTextLog(nullptr);
  ASSERT_EQ(run.status, 0) << run.err;
  // Where the last page drew the day headings and the rows' names.
  std::map<std::string, DrawnText> drawn;
  for (const DrawnText& text : texts)
    if (text.pageStart)
      drawn.clear();
    else
      drawn[text.text] = text;
  for (const char* text : {"Sun 20 Dec", "Mon 21 Dec", "Row A", "Row C", "Row D"})
    ASSERT_EQ(drawn.count(text), 1u) << text;
  const PagePixels pixels = renderPdfPage(path, pdfFacts(path).pages, out.path());
  // The ink in a day's cell of a row, away from the column rules: from
  // the top of the row (its name is drawn 2 points below it) down to
  // `down` points below the name.
  auto inkInCell = [&](const std::string& day, const std::string& row, int from, int down) {
    const DrawnText &column = drawn[day], &name = drawn[row];
    int ink = 0;
    for (int y = static_cast<int>(name.y) + from; y < static_cast<int>(name.y) + down; ++y)
      for (int x = static_cast<int>(column.x + 2);
           x < static_cast<int>(column.x + column.width - 2); ++x)
        ink += pixels.at(x, y) < 250 ? 1 : 0;
    return ink;
  };
  // Row C is not shaded: its whole Sunday cell is white.
  EXPECT_EQ(inkInCell("Sun 20 Dec", "Row C", -1, 18), 0);
  for (const char* row : {"Row A", "Row D"}) EXPECT_GT(inkInCell("Sun 20 Dec", row, 9, 18), 100);
  EXPECT_GT(inkInCell("Mon 21 Dec", "Row C", 9, 18), 100);
}

}  // namespace
