// payrota-tool rota as a user runs it: SVG and PNG page files, the errors
// of the built program (each one line, nothing left half-written), and a
// store of 32,767 employees in 100 departments.
#include <cairo.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "store/records.h"
#include "tests/support/files.h"
#include "tests/support/image_pixels.h"
#include "tests/support/pdf_reading.h"
#include "tests/support/records.h"
#include "tests/tool/tool_fixture.h"
#include "tests/tool/tool_processes.h"
#include "tool/rota_pages.h"

namespace {

// Draws the rota of one week and reads the results back as SVG text, PNG pixels and PDF text. The
// fixture saves two departments of three workers each; the last test discards them and fills the
// store with its own. The tests of SVG and PNG pages go through tool(), while the errors and the
// big store run the built binary through program(), which gives the status and both streams of a
// real process. Output goes to a scratch directory apart from the store, so listing it shows which
// pages were written.
constexpr const char* kWeek = "2026-12-20";

class RotaOutputTest : public ToolTest {
 protected:
  void SetUp() override {
    ToolTest::SetUp();
    for (const char* department : {"Bakery", "Deli"})
      for (int i = 0; i < 3; ++i) {
        EmployeeRecord* e =
            appendRecord(department, std::string(department) + " Worker " + std::to_string(i));
        e->employment = 'F';
        for (int day = 1; day < 6; ++day) e->schedule[day] = {6, 0, 14, 30};
        // Hours above 24 run on past midnight: this shift ends at 2 the next morning. With the
        // five day shifts it makes the six bars per worker that the PNG test counts on.
        e->schedule[6] = {22, 0, 26, 0};
      }
    save();
  }

  // The built program in the store (the current directory); the list of
  // leak suppressions the sanitizer build prints at exit is left out of
  // its standard error.
  static ProcessRun program(std::vector<std::string> arguments) {
    ProcessRun run = runTools({arguments}, 1).at(0);
    const std::size_t report =
        run.err.find("-----------------------------------------------------\nSuppressions used:");
    // Everything from the report to the end is cut and what stands before it is kept; without this
    // the count of error lines would be wrong in a sanitizer build.
    if (report != std::string::npos) run.err.erase(report);
    return run;
  }

  ScratchDirectory out;
};

// The root element's width and height of an SVG text.
std::pair<std::string, std::string> svgSize(const std::string& svg) {
  const std::size_t root = svg.find("<svg");
  const std::size_t end = svg.find('>', root);
  // A missing root needs no check of its own before the second search, since find from npos gives
  // npos too.
  if (root == std::string::npos || end == std::string::npos) return {};
  const std::string tag = svg.substr(root, end - root);
  auto attribute = [&](const std::string& name) {
    // The blank before the name keeps "width" from matching inside a longer name such as
    // stroke-width.
    const std::size_t at = tag.find(" " + name + "=\"");
    if (at == std::string::npos) return std::string();
    // Skips the blank, the name, the equals sign and the opening quote: for width that is 5 + 3 =
    // 8 characters.
    const std::size_t from = at + name.size() + 3;
    return tag.substr(from, tag.find('"', from) - from);
  };
  return {attribute("width"), attribute("height")};
}

TEST_F(RotaOutputTest, SvgPagesAreNumberedFilesOfThePageSize) {
  const std::string path = out.file("week.svg");
  const ToolRun run = tool({"rota", "--week-starting", kWeek, "--output", path});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> files = directoryEntries(out.path());
  ASSERT_GE(files.size(), 3u);  // the overview and two departments
  // The number of files is taken as the number of pages; the loop below then opens each number
  // from 1 up, so a gap or a stray file would show.
  const int pages = static_cast<int>(files.size());
  EXPECT_EQ(run.out, "Wrote " + out.file("week-1.svg") + " ... " +
                         out.file("week-" + std::to_string(pages) + ".svg") + " (" +
                         std::to_string(pages) + " pages)\n");
  for (int page = 1; page <= pages; ++page) {
    const std::string svg = readFileBytes(out.file("week-" + std::to_string(page) + ".svg"));
    EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
    // A4, the default paper.
    EXPECT_EQ(svgSize(svg), std::make_pair(std::string("842pt"), std::string("595pt"))) << page;
    EXPECT_NE(svg.find("</svg>"), std::string::npos);
  }
  // The same pages as the PDF's.
  ASSERT_EQ(tool({"rota", "--week-starting", kWeek, "--output", out.file("week.pdf")}).status, 0);
  // The PDF is written only after the directory was listed, so it is not counted among the SVG
  // pages.
  EXPECT_EQ(pdfFacts(out.file("week.pdf")).pages, pages);
}

TEST_F(RotaOutputTest, PngPagesShowTheBars) {
  // The format is recognised from an extension in capitals, and the page files keep it as typed.
  // The department is given in small letters although the store has "Bakery".
  const std::string path = out.file("bakery.PNG");
  const ToolRun run =
      tool({"rota", "--week-starting", kWeek, "--department", "bakery", "--output", path});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> files = directoryEntries(out.path());
  // The highest number equals the count of files only when the pages are numbered from 1 without
  // gaps.
  const std::string last = out.file("bakery-" + std::to_string(files.size()) + ".PNG");
  ASSERT_TRUE(fileExists(last)) << run.out;
  cairo_surface_t* image = cairo_image_surface_create_from_png(last.c_str());
  // Cairo reports an unreadable PNG through the status of the surface it returns, not through a
  // null pointer.
  ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(image), 842 * kPngPixelsPerPoint);
  EXPECT_EQ(cairo_image_surface_get_height(image), 595 * kPngPixelsPerPoint);
  // Text in near-black, bars in blue, most of the page white.
  const long dark =
      countPixels(image, [](int r, int g, int b) { return r < 70 && g < 70 && b < 70; });
  // The ranges leave out the near-black of the text, whose blue is below 70, and the white of the
  // paper, whose red is 255.
  const long blue = countPixels(
      image, [](int r, int g, int b) { return b > 140 && r < 80 && g > 80 && g < 130; });
  const long white =
      countPixels(image, [](int r, int g, int b) { return r == 255 && g == 255 && b == 255; });
  // The pixels belong to the surface, so all the counting is done before this.
  cairo_surface_destroy(image);
  EXPECT_GT(dark, 2000);
  // Three employees, five day shifts and a night shift each, every bar
  // at least 8 points long and 5 high.
  EXPECT_GT(blue, 3 * 6 * 16 * 10);
  EXPECT_GT(white, 842 * 595 * 2);
}

TEST_F(RotaOutputTest, ErrorsAreOneLineAndLeaveNothing) {
  const std::string employees = readFileBytes("employee.dat");
  // This is the name that page 2 of --output rota.svg would get, so the clash lies in a page file
  // and not in the name the user typed.
  const std::string link = out.file("rota-2.svg");
  char store[4096];
  // The link lies in another directory, and a relative target would be looked up from there, so
  // the store's absolute path is needed.
  ASSERT_NE(::getcwd(store, sizeof store), nullptr);
  ASSERT_EQ(::symlink((std::string(store) + "/employee.dat").c_str(), link.c_str()), 0);
  // One store has no employee.dat at all; the other gets a directory of that name, which can be
  // opened but not read as a file, whatever the user's permissions.
  ScratchDirectory empty, damaged;
  ::mkdir(damaged.file("employee.dat").c_str(), 0700);
  ::mkdir(out.file("folder").c_str(), 0700);
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string error;  // the start of the one line
  } cases[] = {
      {{"rota", "--week-starting", "2026-12-21"}, 2, "payrota-tool: --week-starting 2026-12-21"},
      {{"rota"}, 2, "payrota-tool: option --week-starting is required"},
      {{"rota", "--week-starting", kWeek, "--paper", "a3"},
       2,
       "payrota-tool: unknown paper \"a3\" (a4 or letter)"},
      {{"rota", "--week-starting", kWeek, "--format", "gif"},
       2,
       "payrota-tool: unknown format \"gif\" (pdf, svg or png)"},
      {{"rota", "--week-starting", kWeek, "--output", "employee.dat"},
       2,
       "payrota-tool: --output employee.dat is a data file of the store"},
      {{"rota", "--week-starting", kWeek, "--output", "depart.dat", "--format", "svg"},
       2,
       "payrota-tool: --output depart.dat is a data file of the store"},
      {{"rota", "--week-starting", kWeek, "--output", out.file("rota.svg")},
       2,
       "payrota-tool: --output " + out.file("rota.svg") + " would write " + link +
           ", a data file of the store"},
      {{"rota", "--week-starting", kWeek, "--output", out.file("none/rota.pdf")},
       1,
       "payrota-tool: cannot write " + out.file("none/rota.pdf")},
      {{"rota", "--week-starting", kWeek, "--output", out.file("folder")},
       1,
       "payrota-tool: cannot write " + out.file("folder")},
      {{"-C", empty.path(), "rota", "--week-starting", kWeek, "--output", out.file("a.pdf")},
       1,
       "payrota-tool: cannot read " + empty.path() + "/employee.dat"},
      {{"-C", damaged.path(), "rota", "--week-starting", kWeek, "--output", out.file("a.pdf")},
       1,
       "payrota-tool: cannot read " + damaged.path() + "/employee.dat"},
      {{"rota", "--week-starting", kWeek, "--department", "Dairy"},
       1,
       "payrota-tool: no department \"Dairy\" in the store; no rota written"},
  };
  for (const Case& c : cases) {
    const ProcessRun run = program(c.arguments);
    EXPECT_EQ(run.status, c.status) << c.error;
    // Only the start is compared, because some cases leave out the end of the line, such as the
    // system's reason.
    EXPECT_EQ(run.err.rfind(c.error, 0), 0u) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_EQ(run.out, "") << c.error;
  }
  std::vector<std::string> left = directoryEntries(out.path());
  std::sort(left.begin(), left.end());
  // Neither rota-1.svg nor a.pdf is there: the clash on page 2 is found before page 1 is written,
  // and a store that cannot be read leaves no output.
  EXPECT_EQ(left, (std::vector<std::string>{"folder", "rota-2.svg"}));
  EXPECT_EQ(directoryEntries(out.file("folder")), std::vector<std::string>{});
  // Compares the bytes as well, since a page written through the link would have changed the
  // store's file.
  EXPECT_EQ(readFileBytes("employee.dat"), employees);
  // Several cases give no --output, so a file they left would be missed by listing the scratch
  // directory.
  EXPECT_FALSE(fileExists("rota.pdf"));
}

// The pages of 32,767 employees in 100 departments, drawn one at a time:
// every department's pages in turn, and sampled employees on them.
TEST_F(RotaOutputTest, ThirtyTwoThousandEmployees) {
  discardEmployees();
  constexpr int kEmployees = 32767, kDepartments = 100;
  std::vector<int> inDepartment(kDepartments);
  for (int i = 0; i < kEmployees; ++i) {
    // Spreads the employees in unbroken blocks of 327 or 328: employee 0 falls in department 0 and
    // employee 32766 in 3276600 / 32767 = 99.
    const int d = i * kDepartments / kEmployees;
    char department[20], name[40];
    std::snprintf(department, sizeof department, "Dept %03d", d);
    // The padding gives every name the same length, so a search for one employee cannot match the
    // start of another's number.
    std::snprintf(name, sizeof name, "Employee %05d", i);
    EmployeeRecord* e = appendRecord(department, name);
    e->employment = i % 2 ? 'P' : 'F';
    // Shifts start between 6 and 17 and end between 14:30 and 25:30, so some pass midnight. The
    // casts are needed because braces do not allow narrowing from int.
    e->schedule[i % 7] = {static_cast<int16_t>(6 + i % 12), 0, static_cast<int16_t>(14 + i % 12),
                          30};
    ++inDepartment[d];
  }
  save();
  const std::string path = out.file("big.pdf");
  const ProcessRun run = program({"rota", "--week-starting", kWeek, "--output", path});
  ASSERT_EQ(run.status, 0) << run.err;
  const PdfFacts facts = pdfFacts(path);
  const RotaCapacity capacity = rotaCapacity(landscapeSize(Paper::kA4));
  int departmentPages = 0;
  std::vector<int> firstPage;
  for (const int count : inDepartment) {
    // Holds how many department pages come before this department, which makes it an index from 0
    // within the department pages.
    firstPage.push_back(departmentPages);
    // The casts keep the subtraction signed, so a department that fits on the page with the sums
    // gives a negative number, which max turns into 0.
    const int beyond = std::max(0, count - static_cast<int>(capacity.rowsWithSums));
    // One page carries the sums, and the employees beyond it fill further pages, rounded up. Were
    // rowsWithSums 25 and rows 30, 328 employees would leave 303 beyond, (303 + 29) / 30 = 11, so
    // 12 pages.
    departmentPages +=
        1 + (beyond + static_cast<int>(capacity.rows) - 1) / static_cast<int>(capacity.rows);
  }
  // The overview's length is whatever remains, so a wrong total shows up in the page ranges
  // checked below rather than here.
  const int overview = facts.pages - departmentPages;
  ASSERT_GE(overview, 1);
  EXPECT_EQ(run.out, "Wrote " + path + " (" + std::to_string(facts.pages) + " pages)\n");
  const std::string last = pdfText(path, facts.pages, facts.pages);
  EXPECT_NE(last.find("Dept 099"), std::string::npos);
  EXPECT_NE(last.find("Employee 32766"), std::string::npos);
  EXPECT_NE(last.find("Page " + std::to_string(facts.pages) + " of " + std::to_string(facts.pages)),
            std::string::npos);
  // The first, a middle and the last employee of department 42.
  const int d = 42;
  // The smallest i that the division above puts in department 42, rounded up: 1376214 / 100 gives
  // 13763, while 13762 still falls in department 41.
  const int firstOf42 = (d * kEmployees + kDepartments - 1) / kDepartments;
  // PDF pages count from 1, hence the + 1. The last page of the department is the one before
  // department 43 starts, which needs no correction.
  const int from = overview + firstPage[d] + 1;
  const int to = overview + firstPage[d + 1];
  const std::string pages42 = pdfText(path, from, to);
  // With 327 employees in the department these are 13763, 13913 and 14089; a page range off by one
  // would lose the first or the last.
  for (const int i : {firstOf42, firstOf42 + 150, firstOf42 + inDepartment[d] - 1}) {
    char name[40];
    std::snprintf(name, sizeof name, "Employee %05d", i);
    EXPECT_NE(pages42.find(name), std::string::npos) << name;
  }
  EXPECT_NE(pdfText(path, from, from).find("Dept 042"), std::string::npos);
  EXPECT_EQ(pdfText(path, from, from).find("(continued)"), std::string::npos);
  EXPECT_NE(pdfText(path, to, to).find("Dept 042 (continued)"), std::string::npos);
  EXPECT_NE(pdfText(path, to, to).find("Planned wage cost"), std::string::npos);
  // The sums stand on the department's last page alone, which is why the page count sets one page
  // with fewer rows apart.
  EXPECT_EQ(pdfText(path, to - 1, to - 1).find("Planned wage cost"), std::string::npos);
}

}  // namespace
