// `payrota-tool ledger report --format pdf|svg|png`: the chart and the
// whole report read back from the files written (pdfinfo, pdftotext, the
// SVG's root, the PNG's pixels), the default file, the format taken from
// --output, and a range without weeks.
#include <cairo.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <regex>

#include "tests/support/files.h"
#include "tests/support/page_pixels.h"
#include "tests/support/pdf_reading.h"
#include "tests/support/postgres_server.h"
#include "tests/tool/recorded_weeks.h"
#include "tests/tool/tool_fixture.h"

namespace {

bool exists(const std::string& path) {
  struct stat info;
  return ::lstat(path.c_str(), &info) == 0;
}

// Two stores over four weeks (North lacks one), each week's figures its own.
std::vector<FixtureWeek> twoStores() {
  std::vector<FixtureWeek> weeks;
  const char* sundays[] = {"2026-04-26", "2026-05-03", "2026-05-10", "2026-05-17"};
  for (int w = 0; w < 4; ++w) {
    weeks.push_back({"Main Street",
                     sundays[w],
                     {{"Deli", "Baker, Anne", "1001", 38.0 + w, 1.5 * w, 0, 0, 0, 61738 + 1111 * w},
                      {"Deli", "Cole, Ben", "1002", 20, 0, 0, 4, 0, 20000 + 7 * w}},
                     {{"Deli", std::nullopt}}});
    if (w != 2)
      weeks.push_back(
          {"Zoë's Harbour",
           sundays[w],
           {{"Bakery", "Dunn, Cy", "2001", 30.25, 3.0 * w + 2, 0, 0, 0, 45505 + 99 * w}},
           {{"Bakery", std::nullopt}}});
  }
  return weeks;
}

// The wages figure of each week line of the text report by week.
std::vector<std::string> weekWages(const std::string& text) {
  static const std::regex weekLine("^(\\d{4}-\\d\\d-\\d\\d) .* (-?\\d+\\.\\d\\d)$");
  std::vector<std::string> wages;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    const std::string line = text.substr(start, end - start);
    std::smatch match;
    if (std::regex_match(line, match, weekLine))
      wages.push_back(match[1].str() + " " + match[2].str());
    start = end == std::string::npos ? text.size() : end + 1;
  }
  return wages;
}

void expectWholeReport(const std::string& path, const std::string& textReport) {
  const PdfFacts facts = pdfFacts(path);
  EXPECT_EQ(facts.title, "Ledger report: weeks starting 2026-04-26 to 2026-05-17, 2 stores");
  EXPECT_EQ(facts.width, 842);
  EXPECT_EQ(facts.pages, 3);  // the chart, the figures, the report's text
  const std::string chart = pdfText(path, 1, 1);
  for (const char* expected : {"Main Street", "Zoë's Harbour", "Payroll per week",
                               "Paid hours per week", "Overtime share of paid hours per week"})
    EXPECT_NE(chart.find(expected), std::string::npos) << expected;
  const std::string figures = pdfText(path, 2, 2);
  for (const char* week : {"2026-04-26", "2026-05-03", "2026-05-10", "2026-05-17"})
    EXPECT_NE(figures.find(week), std::string::npos) << week;
  // The figures: the payroll of North's week 2026-05-03 (45505 + 99) and
  // its overtime share (5 of 35.25 hours).
  EXPECT_NE(figures.find("456.04"), std::string::npos) << figures;
  EXPECT_NE(figures.find("14.18"), std::string::npos) << figures;
  // Every week's wages as the text report prints them, on the report pages.
  const std::string rows = pdfText(path, 3, 3);
  const std::vector<std::string> wages = weekWages(textReport);
  ASSERT_EQ(wages.size(), 7u) << textReport;
  for (const std::string& week : wages) {
    const std::string date = week.substr(0, 10), amount = week.substr(11);
    const std::size_t at = rows.find(date);
    ASSERT_NE(at, std::string::npos) << date;
    EXPECT_NE(rows.find(amount, at), std::string::npos) << week;
    EXPECT_NE(figures.find(amount), std::string::npos) << week;
  }
  EXPECT_NE(rows.find("Total"), std::string::npos);
}

class LedgerDrawingTest : public ToolTest {
 protected:
  static ToolRun ledger(const std::string& url, std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {"ledger", "--database", url});
    return tool(arguments);
  }

  // The two stores' report by week drawn as r.pdf from a new ledger at url,
  // checked against its text form.
  static ToolRun reportAsPdf(const std::string& url) {
    makeLedger(url, twoStores());
    const ToolRun text = ledger(url, {"report", "--by", "week"});
    EXPECT_EQ(text.status, 0) << text.err;
    const ToolRun pdf =
        ledger(url, {"report", "--by", "week", "--format", "pdf", "--output", "r.pdf"});
    EXPECT_EQ(pdf.status, 0) << pdf.err;
    if (pdf.status == 0) expectWholeReport("r.pdf", text.out);
    return pdf;
  }
};

TEST_F(LedgerDrawingTest, PdfHoldsTheChartTheFiguresAndTheWholeReport) {
  const ToolRun pdf = reportAsPdf("sqlite:ledger.sqlite");
  EXPECT_EQ(pdf.out, "Wrote r.pdf (3 pages)\n");
  // The chart stays inside the margins.
  const PagePixels pixels = renderPdfPage("r.pdf", 1, scratch->path());
  EXPECT_EQ(pixels.inkInBand(35), 0);
  EXPECT_GT(pixels.ink(), 5000);
}

TEST_F(LedgerDrawingTest, PdfOfAPostgresqlLedgerIsTheSame) {
  std::string why;
  const std::string url = freshPostgresDatabase(why);
  ASSERT_NE(url, "") << why;
  reportAsPdf(url);
}

TEST_F(LedgerDrawingTest, SvgAndPngAreTheChartPageInTheDefaultOrNamedFile) {
  const std::string url = "sqlite:ledger.sqlite";
  makeLedger(url, twoStores());
  const ToolRun svg = ledger(url, {"report", "--format", "svg"});
  ASSERT_EQ(svg.status, 0) << svg.err;
  EXPECT_EQ(svg.out, "Wrote ledger-report.svg (1 page)\n");
  const std::string bytes = readFileBytes("ledger-report.svg");
  const std::size_t root = bytes.find("<svg");
  ASSERT_NE(root, std::string::npos);
  const std::string rootTag = bytes.substr(root, bytes.find('>', root) - root);
  EXPECT_NE(rootTag.find("width=\"842pt\""), std::string::npos) << rootTag;
  EXPECT_NE(rootTag.find("height=\"595pt\""), std::string::npos) << rootTag;
  // Cairo draws the text as glyphs, each used from its definition.
  std::size_t glyphs = 0;
  for (std::size_t at = bytes.find("<use"); at != std::string::npos;
       at = bytes.find("<use", at + 1))
    ++glyphs;
  EXPECT_GT(glyphs, 200u);

  // No --format: the name's extension picks the drawing.
  const ToolRun png = ledger(url, {"report", "--output", "chart.PNG"});
  ASSERT_EQ(png.status, 0) << png.err;
  EXPECT_EQ(png.out, "Wrote chart.PNG (1 page)\n");
  int width = 0, height = 0;
  ASSERT_TRUE(pngSize(readFileBytes("chart.PNG"), width, height));
  EXPECT_EQ(width, 1684);
  EXPECT_EQ(height, 1190);
  cairo_surface_t* image = cairo_image_surface_create_from_png("chart.PNG");
  ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
  cairo_surface_flush(image);
  const unsigned char* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  int ink = 0, marginInk = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      std::uint32_t pixel;
      std::memcpy(&pixel, data + y * stride + x * 4, 4);
      if ((pixel & 0xFFFFFF) == 0xFFFFFF) continue;
      ++ink;
      if (x < 70 || y < 70 || x >= width - 70 || y >= height - 70) ++marginInk;
    }
  cairo_surface_destroy(image);
  EXPECT_GT(ink, 20000);
  EXPECT_EQ(marginInk, 0);
}

TEST_F(LedgerDrawingTest, TextFormsAndWeeksKeepTheirRules) {
  const std::string url = "sqlite:ledger.sqlite";
  makeLedger(url, twoStores());
  const ToolRun text = ledger(url, {"report"});
  // --format given: its form, whatever the name.
  ASSERT_EQ(ledger(url, {"report", "--format", "text", "--output", "t.pdf"}).status, 0);
  EXPECT_EQ(readFileBytes("t.pdf"), text.out);
  ASSERT_EQ(ledger(url, {"report", "--output", "t.csv"}).status, 0);
  EXPECT_EQ(readFileBytes("t.csv"), text.out);
  // The list of weeks draws nothing.
  ASSERT_EQ(ledger(url, {"weeks", "--output", "w.pdf"}).status, 0);
  EXPECT_EQ(readFileBytes("w.pdf").rfind("Store ", 0), 0u);
  const ToolRun weeks = ledger(url, {"weeks", "--format", "pdf"});
  EXPECT_EQ(weeks.status, 2);
  EXPECT_EQ(weeks.err, "payrota-tool: unknown format \"pdf\" (text, csv or json)\n");
  // The help says where a chart goes without --output.
  EXPECT_NE(tool({"ledger", "report", "--help"}).out.find("instead of ledger-report.pdf"),
            std::string::npos);
  const ToolRun unknown = ledger(url, {"report", "--format", "tiff"});
  EXPECT_EQ(unknown.status, 2);
  EXPECT_EQ(unknown.err,
            "payrota-tool: unknown format \"tiff\" (text, csv, json, pdf, svg or png)\n");
}

TEST_F(LedgerDrawingTest, ATerminalIsNeverWrittenTo) {
  const std::string url = "sqlite:ledger.sqlite";
  makeLedger(url, twoStores());
  int controller = -1, terminal = -1;
  ASSERT_EQ(::openpty(&controller, &terminal, nullptr, nullptr, nullptr), 0);
  const std::string name = ::ttyname(terminal);
  const ToolRun run = ledger(url, {"report", "--format", "pdf", "--output", name});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err,
            "payrota-tool: --output " + name + " is a terminal; a pdf is written to a file\n");
  // Nothing reached the terminal.
  ::fcntl(controller, F_SETFL, O_NONBLOCK);
  char byte;
  EXPECT_EQ(::read(controller, &byte, 1), -1);
  ::close(terminal);
  ::close(controller);
}

TEST_F(LedgerDrawingTest, ARangeWithoutWeeksWritesNoFile) {
  const std::string url = "sqlite:ledger.sqlite";
  makeLedger(url, twoStores());
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"report", "--from", "2030-01-01", "--format", "pdf"},
        {"report", "--store", "Nowhere", "--format", "png"}}) {
    const ToolRun run = ledger(url, arguments);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind("payrota-tool: no recorded weeks in the range; no ", 0), 0u) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1);
  }
  EXPECT_FALSE(exists("ledger-report.pdf"));
  EXPECT_FALSE(exists("ledger-report.png"));
  // A ledger not made yet has no weeks either, and stays unmade.
  const ToolRun missing = ledger("sqlite:none.sqlite", {"report", "--format", "pdf"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_FALSE(exists("none.sqlite"));
  EXPECT_FALSE(exists("ledger-report.pdf"));
}

}  // namespace
