/*
 * Tests the week overview by drawing made-up departments and reading the pages back. The
 * department function supplies hours and costs that can be added up by hand, and the local drawPdf
 * passes an overview on to the shared function of that name. Tests then look for names, figures
 * and page numbers in the PDF's text, or count pixels to see that the margin stays free. The last
 * test sets up its own Document instead, because it needs one whose output fails.
 */
#include "drawing/week_overview.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <string>

#include "tests/drawing/drawn_pdf.h"
#include "tests/support/page_pixels.h"
#include "tests/support/pdf_reading.h"
#include "tests/support/scratch_directory.h"

namespace {

// Planned hours rise by one a day from base, and scheduled hours stay half an hour below them. A
// base of 10 gives 10 to 16 planned, 91 in the week, and 9.5 to 15.5 scheduled, 87.5 in the week.
DepartmentDayHours department(const std::string& name, double base, double wageCost) {
  DepartmentDayHours each;
  each.name = name;
  each.planKnown = true;
  for (int day = 0; day < 7; ++day) {
    each.planned[day] = base + day;
    each.scheduled[day] = base + day - 0.5;
  }
  each.wageCost = wageCost;
  return each;
}

// The overview drawn as a PDF at path; false when the drawing said so.
bool drawPdf(const WeekOverview& overview, Paper paper, const std::string& path) {
  // The leading :: picks the shared function, which this overload of the same name hides from
  // ordinary lookup. Its result is also false when the document could not be finished.
  return ::drawPdf(paper, path, [&](Document& document, TextPainter& painter) {
    return drawWeekOverview(document, painter, overview);
  });
}

WeekOverview hundredDepartments() {
  WeekOverview overview{"Store", "Sunday 20 Dec – Saturday 26 Dec 2026", {}};
  for (int number = 1; number <= 100; ++number) {
    char name[32];
    // Three digits keep one name from being part of another, as Department 1 would be of
    // Department 10; the paging test relies on this when it checks that a name is absent from a
    // page.
    std::snprintf(name, sizeof name, "Department %03d", number);
    // The cost differs for each department and ends in a quarter, which a double holds exactly, so
    // its text is known: 1001.25 for the first. Where number is a multiple of 9 the base is 0, and
    // the first day's scheduled hours are -0.5.
    overview.departments.push_back(department(name, number % 9, 1000 + number + 0.25));
  }
  return overview;
}

TEST(WeekOverview, OnePageNamesEveryDepartmentItsCostDaysAndFigures) {
  ScratchDirectory scratch;
  WeekOverview overview{"Zoë's Corner Store", "Sunday 20 Dec – Saturday 26 Dec 2026", {}};
  overview.departments.push_back(department("Bakery", 10, 1234.5));
  overview.departments.push_back(department("Délicatessen", 20, 98765.43));
  // Only one day is filled in: the test counts on a new department having no known plan and zero
  // hours elsewhere. Day 0 is Sunday, so index 5 is Friday.
  DepartmentDayHours unplanned;
  unplanned.name = "Night crew";
  unplanned.scheduled[5] = 7.25;
  overview.departments.push_back(unplanned);

  const std::string path = scratch.file("overview.pdf");
  ASSERT_TRUE(drawPdf(overview, Paper::kA4, path));
  EXPECT_EQ(pdfFacts(path).pages, 1);
  const std::string text = pdfText(path);
  for (const char* expected : {"Zoë's Corner Store",
                               "Week overview",
                               "Sunday 20 Dec – Saturday 26 Dec 2026",
                               "Bakery",
                               "Délicatessen",
                               "Night crew",
                               "Planned wage cost 1234.50",
                               "Planned wage cost 98765.43",
                               "no plan",
                               "Sun",
                               "Mon",
                               "Tue",
                               "Wed",
                               "Thu",
                               "Fri",
                               "Sat",
                               "Planned hours",
                               "Scheduled hours",
                               "16.00",
                               "15.50",
                               "7.25",
                               "91.00"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected;
  // The department without a plan has no planned cost, and the week's
  // totals leave it out of the planned hours.
  EXPECT_EQ(text.find("Planned wage cost 0.00"), std::string::npos);
  // The total is 1234.50 + 98765.43. Its small p sets it apart from the departments' own lines,
  // which begin with a capital.
  EXPECT_NE(text.find("planned wage cost 99999.93"), std::string::npos) << text;
  // Planned is 91 + 161 from the two departments with a plan; scheduled is 87.5 + 157.5 + 7.25, so
  // the night crew counts there.
  EXPECT_NE(text.find("planned 252.00 h, scheduled 252.25 h"), std::string::npos) << text;
}

TEST(WeekOverview, HundredDepartmentsContinueInOrderOverPages) {
  ScratchDirectory scratch;
  const std::string path = scratch.file("overview.pdf");
  ASSERT_TRUE(drawPdf(hundredDepartments(), Paper::kLetter, path));
  const PdfFacts facts = pdfFacts(path);
  EXPECT_EQ(facts.pages, 17);
  for (int page = 1; page <= facts.pages; ++page) {
    const std::string text = pdfText(path, page, page);
    EXPECT_NE(text.find("Week overview"), std::string::npos) << page;
    EXPECT_NE(text.find("page " + std::to_string(page) + " of 17"), std::string::npos) << page;
    for (int number = 1; number <= 100; ++number) {
      char name[32];
      std::snprintf(name, sizeof name, "Department %03d", number);
      // Six departments fill a page: number 6 gives page 1, number 7 gives page 2, and 97 to 100
      // are left for page 17. Checking every name on every page also catches one that is drawn
      // twice.
      const bool here = (number - 1) / 6 + 1 == page;
      EXPECT_EQ(text.find(name) != std::string::npos, here) << name << " on page " << page;
      if (here) {
        EXPECT_NE(text.find("Planned wage cost " + std::to_string(1000 + number) + ".25"),
                  std::string::npos)
            << name;
      }
    }
  }
}

TEST(WeekOverview, StaysInsideTheMarginOnA4AndLetter) {
  ScratchDirectory scratch;
  WeekOverview overview = hundredDepartments();
  overview.storeName = std::string(300, 'W');
  overview.departments[0].name = std::string(300, 'M');
  // This one day is far larger than the others, so both its bar and its figure are put to the test
  // next to the overlong names on the first page.
  overview.departments[1].scheduled[3] = 99999.75;
  for (Paper paper : {Paper::kA4, Paper::kLetter}) {
    const std::string path = scratch.file("overview.pdf");
    ASSERT_TRUE(drawPdf(overview, paper, path));
    // The first page holds the altered departments; the last holds just four, which is why the ink
    // asked for is low.
    for (int page : {1, 17}) {
      const PagePixels pixels = renderPdfPage(path, page, scratch.path());
      // A rendered page is as many pixels wide as the paper is in page units, so kPageMargin can
      // be used as a count of pixels below.
      EXPECT_EQ(pixels.width, static_cast<int>(landscapeSize(paper).width));
      EXPECT_EQ(pixels.inkInBand(static_cast<int>(kPageMargin) - 1), 0) << "page " << page;
      EXPECT_GT(pixels.ink(), 1000) << "page " << page;
    }
  }
}

TEST(WeekOverview, DamagedFiguresStayInsideTheMargin) {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
  constexpr double kLargest = std::numeric_limits<double>::max();
  const struct {
    const char* what;
    double hours, wageCost;
  } damages[] = {{"infinite", kInfinity, kInfinity},
                 {"minus infinite", -kInfinity, -kInfinity},
                 {"not a number", kNan, kNan},
                 {"the largest double", kLargest, kLargest},
                 {"huge", 3e20, 3e20}};
  ScratchDirectory scratch;
  for (const auto& damage : damages) {
    WeekOverview overview{"Store", "week", {}};
    for (int number = 0; number < 3; ++number)
      overview.departments.push_back(department("Department", 4 + number, 1000));
    // The planned and the scheduled damage fall on different days of the middle department, so
    // each kind of bar meets a bad figure beside a sound one.
    overview.departments[1].planned[2] = damage.hours;
    overview.departments[1].scheduled[4] = damage.hours;
    overview.departments[1].wageCost = damage.wageCost;
    const std::string path = scratch.file("overview.pdf");
    ASSERT_TRUE(drawPdf(overview, Paper::kA4, path)) << damage.what;
    const PagePixels pixels = renderPdfPage(path, 1, scratch.path());
    EXPECT_EQ(pixels.inkInBand(static_cast<int>(kPageMargin) - 1), 0) << damage.what;
    // The others' bars are still drawn.
    EXPECT_GT(pixels.ink(), 5000) << damage.what;
  }
}

TEST(WeekOverview, AResidueOfSumsIsZeroNotMinusZero) {
  ScratchDirectory scratch;
  WeekOverview overview{"Store", "week", {department("Deli", 0, -0.001)}};
  // Printed with two decimals, these hours and the cost of -0.001 would all round to -0.00.
  // Replacing the scheduled figure also removes the -0.5 that a base of 0 gives the first day.
  overview.departments[0].planned[0] = -1e-7;
  overview.departments[0].scheduled[0] = -1e-7;
  const std::string path = scratch.file("overview.pdf");
  ASSERT_TRUE(drawPdf(overview, Paper::kA4, path));
  const std::string text = pdfText(path);
  EXPECT_EQ(text.find("-0.00"), std::string::npos) << text;
  EXPECT_NE(text.find("Planned wage cost 0.00"), std::string::npos) << text;
}

TEST(WeekOverview, NoDepartmentsIsOnePageSayingSo) {
  ScratchDirectory scratch;
  const std::string path = scratch.file("overview.pdf");
  ASSERT_TRUE(drawPdf({"Store", "week", {}}, Paper::kA4, path));
  // With six departments to a page, none at all would come to zero pages by rounding up, so the
  // single page is a case of its own.
  EXPECT_EQ(pdfFacts(path).pages, 1);
  EXPECT_NE(pdfText(path).find("No departments this week."), std::string::npos);
}

TEST(WeekOverview, AFailedDocumentGivesFalse) {
  // The SVG document gets no function for pieces of output, only one that is handed each page and
  // here refuses it.
  Document document({DrawingFormat::kSvg, Paper::kA4, "Rota", "payrota-tool"}, {},
                    [](int, std::string_view) { return false; });
  TextPainter painter;
  EXPECT_FALSE(drawWeekOverview(document, painter, hundredDepartments()));
  // A hundred departments need many pages, so a count of 1 shows that the drawing stopped at the
  // first refusal instead of going through the rest.
  EXPECT_EQ(document.pages(), 1);
}

}  // namespace
