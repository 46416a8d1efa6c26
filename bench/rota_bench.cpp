// payrota-tool's rota of the week as a PDF against the least it needs: the
// same texts in the same styles at the same places, on the same pages,
// drawn by a minimal Cairo and Pango loop (one layout per style, no grid,
// no bars, no model of the week) into the same kind of file (a temporary
// fsynced and renamed over the old one). The texts are those the rota drew,
// kept by the drawing layer's log. And the tool's peak resident memory over
// a rota run against the peak of the same run on a store of 200 employees
// plus 1 KB per further employee: the pages go out one at a time, so only
// the week's model grows with the store. The small store has 200 employees,
// two in each of the 100 departments, because the fonts' glyph and shaping
// caches fill as the first pages are drawn: a store of 20 draws a tenth of
// the departments, too few glyphs to fill the caches every rota of the
// bench stores needs.
#include <cairo-pdf.h>
#include <pango/pangocairo.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "base/atomic_file.h"
#include "base/clock.h"
#include "bench/bench_failure.h"
#include "bench/bench_groups.h"
#include "bench/bench_table.h"
#include "bench/measure.h"
#include "bench/read_back.h"
#include "bench/tool_peak.h"
#include "drawing/drawn_text_log.h"
#include "drawing/paper.h"
#include "tool/tool_command_line.h"

namespace {

constexpr const char* kRotaFile = "rota.pdf";
constexpr const char* kLimitFile = "rota-limit.pdf";
constexpr const char* kWeek = "2026-05-17";
constexpr int kSmallStore = 200;

const std::vector<std::string>& rotaArguments() {
  static const std::vector<std::string> arguments{
      "--store-name", "Bench Store", "rota", "--week-starting", kWeek, "--output", kRotaFile};
  return arguments;
}

struct RotaRun {
  double seconds = 0;
  std::string said;  // what the tool printed
};

RotaRun runRota(const BenchStore& store) {
  std::vector<const char*> argv{"payrota-tool", "-C", store.directory.path().c_str()};
  for (const std::string& word : rotaArguments()) argv.push_back(word.c_str());
  std::ostringstream out, err;
  const double start = nowSeconds();
  const int status = runTool(static_cast<int>(argv.size()), argv.data(), out, err);
  const double seconds = nowSeconds() - start;
  if (status != 0) benchFailed("payrota-tool rota failed: " + err.str());
  return {seconds, out.str()};
}

struct StyledLayout {
  TextStyle style;
  PangoLayout* layout;
};

PangoLayout* layoutOf(std::vector<StyledLayout>& layouts, cairo_t* context,
                      const TextStyle& style) {
  for (const StyledLayout& each : layouts)
    if (sameTextStyle(each.style, style)) return each.layout;
  layouts.push_back({style, newTextLayout(context, style)});
  return layouts.back().layout;
}

cairo_status_t writeToFile(void* closure, const unsigned char* data, unsigned int length) {
  return static_cast<AtomicFile*>(closure)->write(data, length) ? CAIRO_STATUS_SUCCESS
                                                                : CAIRO_STATUS_WRITE_ERROR;
}

double runLimit(const std::vector<DrawnText>& texts) {
  const double start = nowSeconds();
  AtomicFile file(kLimitFile);
  const PageSize size = landscapeSize(Paper::kA4);
  cairo_surface_t* surface =
      cairo_pdf_surface_create_for_stream(writeToFile, &file, size.width, size.height);
  cairo_t* context = cairo_create(surface);
  std::vector<StyledLayout> layouts;
  bool begun = false;
  for (const DrawnText& text : texts) {
    if (text.pageStart) {
      if (begun) cairo_show_page(context);
      begun = true;
      continue;
    }
    PangoLayout* layout = layoutOf(layouts, context, text.style);
    pango_layout_set_text(layout, text.text.data(), static_cast<int>(text.text.size()));
    if (text.width > 0) {
      pango_layout_set_width(layout, static_cast<int>(text.width * PANGO_SCALE));
      pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
      pango_layout_set_alignment(layout, static_cast<PangoAlignment>(pangoAlignmentOf(text.align)));
    } else {
      pango_layout_set_width(layout, -1);
      pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_NONE);
      pango_layout_set_alignment(layout, PANGO_ALIGN_LEFT);
    }
    cairo_move_to(context, text.x, text.y);
    pango_cairo_show_layout(context, layout);
  }
  cairo_show_page(context);
  for (const StyledLayout& each : layouts) g_object_unref(each.layout);
  cairo_destroy(context);
  cairo_surface_finish(surface);
  const bool drawn = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  if (!drawn || !file.commit()) benchFailed("the limit of the rota cannot write its file");
  return nowSeconds() - start;
}

// The pages the tool said it wrote: "Wrote rota.pdf (N pages)".
int pagesSaid(const std::string& said) {
  const std::size_t open = said.rfind('(');
  return open == std::string::npos ? 0 : std::atoi(said.c_str() + open + 1);
}

}  // namespace

void benchRota(const BenchStore& store) {
  std::filesystem::current_path(store.directory.path());
  fixClockForTesting(1778760000);  // 2026-05-14 12:00 UTC: the same PDF dates every run
  std::vector<DrawnText> texts;
  setDrawnTextLog(&texts);
  const RotaRun first = runRota(store);
  setDrawnTextLog(nullptr);
  int pages = 0;
  for (const DrawnText& text : texts) pages += text.pageStart ? 1 : 0;
  if (pages == 0 || pages != pagesSaid(first.said))
    benchFailed("the rota's pages (" + first.said + ") are not those its texts were drawn on");
  runLimit(texts);
  const PairedMedians m = alternate(
      5, [&] { return runRota(store).seconds; }, [&] { return runLimit(texts); });
  useSystemClock();
  addBenchRow({"payrota-tool rota (PDF)", store.employees, Unit::kSeconds, m.project, m.limit, 2.0,
               m.runs,
               "the same texts in the same styles at the same places on as many pages, drawn by "
               "a minimal Cairo and Pango loop into a temporary fsynced and renamed"});
  char note[200];
  std::snprintf(note, sizeof note,
                "payrota-tool rota of %d employees: %d pages, %zu texts, %zu bytes of PDF",
                store.employees, pages, texts.size() - static_cast<std::size_t>(pages),
                fileText(kRotaFile).size());
  addBenchNote(note);
  std::remove(kRotaFile);
  std::remove(kLimitFile);

  static const BenchStore small = makeBenchStore(kSmallStore);
  std::vector<double> peaks, smallPeaks;
  for (int round = 0; round < kLeastRuns; ++round) {
    peaks.push_back(peakOfToolRun(store, rotaArguments()));
    smallPeaks.push_back(peakOfToolRun(small, rotaArguments()));
  }
  const double fixed = median(smallPeaks);
  addBenchRow({"payrota-tool rota peak memory", store.employees, Unit::kBytes, median(peaks),
               fixed + 1024.0 * (store.employees - kSmallStore), 1.0, kLeastRuns,
               "the peak of the same run on a store of 200 employees, plus 1024 bytes per further "
               "employee"});
  std::remove((store.directory.path() + "/" + kRotaFile).c_str());
  std::remove((small.directory.path() + "/" + kRotaFile).c_str());
}
