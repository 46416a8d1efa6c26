/*
 * Tests the drawing of ledger charts, figure lists and plain text pages, along with the axis
 * ticks. The chart tests take their data from chartOf, change single weeks or names where a case
 * needs it, and draw the result into a PDF in a scratch directory. The finished file is then read
 * back, as text to check names, order and figures, and as pixels to check that the margins stay
 * free and that something was drawn. The axis test draws nothing and calls the tick functions
 * directly.
 */
#include "drawing/ledger_chart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <regex>
#include <string>

#include "drawing/chart_parts.h"
#include "drawing/text_pages.h"
#include "tests/drawing/drawn_pdf.h"
#include "tests/support/files.h"
#include "tests/support/page_pixels.h"
#include "tests/support/pdf_reading.h"
#include "tests/support/scratch_directory.h"

namespace {

// Every figure follows from the indexes, so an expected line can be worked out by hand: store 1,
// week 39 has 401039 cents, 401 paid hours and 59 overtime hours. Store 0 has no overtime in any
// week.
LedgerChart chartOf(int stores, int weeks) {
  LedgerChart chart{"Ledger report", "weeks starting 2026-01-04 to 2026-03-22", {}};
  for (int s = 0; s < stores; ++s) {
    LedgerChartStore store{"Store " + std::to_string(100 + s), {}};
    for (int w = 0; w < weeks; ++w) {
      char date[32];
      // Four weeks make a month here, so the dates are rising labels and not a calendar: week 3 is
      // 2026-01-25 and week 4 is 2026-02-04. From week 48 on the month passes 12, which the buffer
      // still holds.
      std::snprintf(date, sizeof date, "2026-%02d-%02d", 1 + w / 4, 4 + (w % 4) * 7);
      store.weeks.push_back({date, 400000 + s * 1000 + w, 400.0 + s, s == 0 ? 0.0 : 20.0 + w});
    }
    chart.stores.push_back(store);
  }
  return chart;
}

// The expected steps are 1, 2 or 5 times a power of ten. With 4 asked for, 7 would need steps of
// 1.75 and gets 2, so the top is 8; from -3 to 7 the span of 10 would need 2.5 and gets 5, which
// gives -5 to 10. A largest value of 0 or less with nothing below 0 gives an axis from 0 to 1.
TEST(AxisTicks, RoundStepsUpToTheLargestValueForAnyFigure) {
  const struct {
    double largest, smallest, step, top, bottom;
  } exact[] = {{7, 0, 2, 8, 0},  {100, 0, 50, 100, 0}, {0.3, 0, 0.1, 0.3, 0}, {0, 0, 1, 1, 0},
               {-5, 0, 1, 1, 0}, {7, -3, 5, 10, -5},   {0, -30, 10, 0, -30}};
  for (const auto& each : exact) {
    const AxisTicks axis = axisTicks(each.largest, 4, each.smallest);
    EXPECT_DOUBLE_EQ(axis.step, each.step) << each.largest << " " << each.smallest;
    EXPECT_DOUBLE_EQ(axis.top, each.top) << each.largest << " " << each.smallest;
    EXPECT_DOUBLE_EQ(axis.bottom, each.bottom) << each.largest << " " << each.smallest;
    EXPECT_DOUBLE_EQ(axisFraction(axis, axis.bottom), 0);
    EXPECT_DOUBLE_EQ(axisFraction(axis, axis.top), 1);
  }
  // The largest doubles either side of 0.
  constexpr double kLargest = std::numeric_limits<double>::max();
  // The span from bottom to top is twice the largest double, which overflows to infinity, so a
  // fraction taken from that plain difference would not come out as 0.5 for 0.
  const AxisTicks wide = axisTicks(kLargest, 4, -kLargest);
  EXPECT_DOUBLE_EQ(axisFraction(wide, 0), 0.5);
  EXPECT_DOUBLE_EQ(axisFraction(wide, kLargest), 1);
  // Damaged figures still give an axis of a few finite ticks.
  for (double largest :
       {std::numeric_limits<double>::denorm_min(), 1e-310, 3e20, std::numeric_limits<double>::max(),
        std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
    const AxisTicks axis = axisTicks(largest);
    ASSERT_TRUE(std::isfinite(axis.top) && std::isfinite(axis.step)) << largest;
    ASSERT_GT(axis.step, 0) << largest;
    const double ticks = axis.top / axis.step;
    EXPECT_TRUE(ticks >= 1 && ticks <= 10) << largest << ": " << ticks;
    // A finite top cannot reach infinity, and a comparison with NaN is false, so those two skip
    // this check. For the largest double, a top that is finite and not less than it can only be
    // that double itself.
    if (std::isfinite(largest)) {
      EXPECT_GE(axis.top, largest);
    }
  }
  // The second argument is the step, which sets the decimals: 0.05 asks for two and 1 for none.
  // 3e20 is beyond a 64-bit integer and is written with an exponent.
  EXPECT_EQ(tickText(3e20, 1e20), "3e+20");
  EXPECT_EQ(tickText(9999999, 1), "9999999");
  EXPECT_EQ(tickText(0.25, 0.05), "0.25");
}

TEST(LedgerChart, MoreThanEightStoresContinueOnAPageOfTheirOwnInsideTheMargins) {
  ScratchDirectory scratch;
  const LedgerChart chart = chartOf(12, 12);
  EXPECT_EQ(ledgerChartPages(chart), 2);
  for (Paper paper : {Paper::kA4, Paper::kLetter}) {
    const std::string path = scratch.file("chart.pdf");
    ASSERT_TRUE(drawPdf(paper, path, [&](Document& document, TextPainter& painter) {
      return drawLedgerChart(document, painter, chart);
    }));
    ASSERT_EQ(pdfFacts(path).pages, 2);
    const std::string first = pdfText(path, 1, 1), second = pdfText(path, 2, 2);
    // Eight stores to a page puts Store 100 to 107 on the first and 108 to 111 on the second,
    // whose text counts them from one, as 9 to 12.
    EXPECT_NE(first.find("Store 107"), std::string::npos);
    EXPECT_EQ(first.find("Store 108"), std::string::npos);
    EXPECT_NE(second.find("Store 111"), std::string::npos);
    EXPECT_NE(second.find("stores 9 to 12 of 12"), std::string::npos);
    for (int page : {1, 2}) {
      const PagePixels pixels = renderPdfPage(path, page, scratch.path());
      // The band is one narrower than the margin, so ink right at the margin's edge is not counted
      // against the drawing.
      EXPECT_EQ(pixels.inkInBand(static_cast<int>(kPageMargin) - 1), 0) << page;
      EXPECT_GT(pixels.ink(), 5000) << page;
    }
  }
}

// The chart's pages of chart drawn as a PDF: each keeps its margins free
// and has something drawn.
void expectInsideTheMargins(const LedgerChart& chart, const std::string& what) {
  ScratchDirectory scratch;
  const std::string path = scratch.file("chart.pdf");
  // A failed ASSERT leaves only this function, so the calling test goes on with its next chart;
  // what tells in the message which one failed.
  ASSERT_TRUE(drawPdf(Paper::kA4, path, [&](Document& document, TextPainter& painter) {
    return drawLedgerChart(document, painter, chart);
  })) << what;
  for (int page = 1; page <= ledgerChartPages(chart); ++page) {
    const PagePixels pixels = renderPdfPage(path, page, scratch.path());
    EXPECT_EQ(pixels.inkInBand(static_cast<int>(kPageMargin) - 1), 0) << what << " page " << page;
    EXPECT_GT(pixels.ink(), 3000) << what << " page " << page;
  }
}

TEST(LedgerChart, AnyNumberOfWeeksOrLongNamesStayInsideTheMargins) {
  // The weeks' names under the last chart: the last one named sits at the
  // right edge when the count of weeks is one more than a multiple of the
  // labels' spacing.
  // Eight names longer than a line, one not UTF-8, wrap the legend.
  LedgerChart named = chartOf(8, 3);
  for (LedgerChartStore& store : named.stores) store.name = std::string(400, 'W');
  // 0xe9 starts a longer UTF-8 sequence that the space cuts short, and 0xff occurs nowhere in
  // UTF-8, so two kinds of invalid byte reach the drawing.
  named.stores[3].name = "Caf\xe9 \xff" + std::string(300, 'M');
  expectInsideTheMargins(named, "long names");
  // A single week leaves no distance between points. From 17 on, each count is one more than a
  // multiple of 4.
  for (int weeks : {1, 2, 17, 41, 57, 105, 261})
    expectInsideTheMargins(chartOf(2, weeks), std::to_string(weeks));
}

TEST(LedgerChart, DamagedFiguresAreDrawnInsideTheMarginsWithTheirAxesReadable) {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
  constexpr double kLargest = std::numeric_limits<double>::max();
  constexpr std::int64_t kMostCents = std::numeric_limits<std::int64_t>::max();
  const struct {
    const char* what;
    std::int64_t payrollCents;
    double paidHours, overtimeHours;
  } damages[] = {
      {"infinite hours", 100, kInfinity, 1},
      {"minus infinite hours", 100, -kInfinity, -kInfinity},
      {"not a number", 100, kNan, kNan},
      {"the largest double", kMostCents, kLargest, kLargest},
      {"huge hours", std::numeric_limits<std::int64_t>::min(), 3e20, 1e20},
      {"overtime without paid hours", 100, 0.0001, 1e6},
      {"negative figures", -5000, -40, -80},
  };
  for (const auto& damage : damages) {
    // One week of the middle store is damaged and the rest stay sound, so the same axes have to
    // serve both.
    LedgerChart chart = chartOf(3, 6);
    chart.stores[1].weeks[2] = {chart.stores[1].weeks[2].weekStarting, damage.payrollCents,
                                damage.paidHours, damage.overtimeHours};
    expectInsideTheMargins(chart, damage.what);
    ScratchDirectory scratch;
    const std::string path = scratch.file("chart.pdf");
    ASSERT_TRUE(drawPdf(Paper::kA4, path, [&](Document& document, TextPainter& painter) {
      return drawLedgerChart(document, painter, chart);
    }));
    // No tick is the text of a number that did not fit a long long.
    const std::string text = pdfText(path);
    // This is 2 to the 63rd, one more than a signed 64-bit integer holds; searched for without a
    // sign, it is also found in the lowest such integer. In the negative case below, the sound
    // weeks reach 4020.05, and -50.00 takes the axis down one step of 2000.
    EXPECT_EQ(text.find("9223372036854775808"), std::string::npos) << damage.what << "\n" << text;
    // A negative payroll takes its axis below 0, as far as a round step.
    EXPECT_EQ(text.find("-2000") != std::string::npos, damage.payrollCents == -5000)
        << damage.what << "\n"
        << text;
  }
}

TEST(LedgerChart, FiguresListEveryWeekAndStoreWithItsShare) {
  ScratchDirectory scratch;
  const std::string path = scratch.file("figures.pdf");
  // 3 stores x 40 weeks: more lines than two columns of one page hold.
  ASSERT_TRUE(drawPdf(Paper::kA4, path, [&](Document& document, TextPainter& painter) {
    return drawLedgerFigures(document, painter, chartOf(3, 40));
  }));
  const PdfFacts facts = pdfFacts(path);
  EXPECT_EQ(facts.pages, 2);
  const std::string text = pdfText(path);
  // Store 101's week 2026-10-25 (w 39): 401039 cents, 59 of 401 hours.
  EXPECT_TRUE(std::regex_search(
      text, std::regex("2026-10-25 +Store +101 +4010\\.39 +401\\.00 +59\\.00 +14\\.71")))
      << text;
  // A week without overtime has a share of 0.00.
  EXPECT_TRUE(
      std::regex_search(text, std::regex("Store +100 +4000\\.39 +400\\.00 +0\\.00 +0\\.00")));
  // The last week stands on the second page, so the list runs on there instead of stopping where
  // the first page is full.
  EXPECT_NE(pdfText(path, 2, 2).find("2026-10-25"), std::string::npos);
}

TEST(LedgerChart, FiguresFollowTheTextReportsRulesForResiduesAndDamage) {
  ScratchDirectory scratch;
  LedgerChart chart = chartOf(1, 4);
  // Hours booked and taken back leave a residue of sums; a damaged ledger
  // an infinity. The text report prints 0.00 (never -0.00) and inf, and a
  // share without paid hours as "-".
  chart.stores[0].weeks[1].paidHours = -0.0004;
  // Plain division would make this a share of 50 percent, so the expected dash shows that paid
  // hours too small to print count as none.
  chart.stores[0].weeks[1].overtimeHours = -0.0002;
  // This week has no overtime, and 0 over infinity is 0, hence a share of 0.00 beside the inf.
  chart.stores[0].weeks[2].paidHours = std::numeric_limits<double>::infinity();
  const std::string path = scratch.file("figures.pdf");
  ASSERT_TRUE(drawPdf(Paper::kA4, path, [&](Document& document, TextPainter& painter) {
    return drawLedgerFigures(document, painter, chart);
  }));
  const std::string text = pdfText(path);
  EXPECT_EQ(text.find("-0.00"), std::string::npos) << text;
  EXPECT_TRUE(std::regex_search(
      text, std::regex("2026-01-11 +Store +100 +4000\\.01 +0\\.00 +0\\.00 +-\\n")))
      << text;
  EXPECT_TRUE(std::regex_search(
      text, std::regex("2026-01-18 +Store +100 +4000\\.02 +inf +0\\.00 +0\\.00\\n")))
      << text;
}

TEST(TextPages, LinesContinueOverPagesInOrder) {
  ScratchDirectory scratch;
  std::string text;
  for (int line = 1; line <= 150; ++line)
    text += "line " + std::to_string(line) + " of the report\n";
  const std::string path = scratch.file("text.pdf");
  ASSERT_TRUE(drawPdf(Paper::kLetter, path, [&](Document& document, TextPainter& painter) {
    return drawTextPages(document, painter, "Report", text);
  }));
  const int pages = pdfFacts(path).pages;
  ASSERT_GE(pages, 2);
  std::string all;
  for (int page = 1; page <= pages; ++page) all += pdfText(path, page, page);
  std::size_t at = 0;
  for (int line = 1; line <= 150; ++line) {
    const std::size_t found = all.find("line " + std::to_string(line) + " of the report", at);
    ASSERT_NE(found, std::string::npos) << line;
    at = found;
  }
  EXPECT_NE(pdfText(path, 2, 2).find("continued, page 2"), std::string::npos);
}

}  // namespace
