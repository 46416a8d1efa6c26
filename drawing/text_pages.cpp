/*
 * Splits the text into lines once, then fills page after page from a position in them that carries
 * over. On each page beginPage, the painter's use, the drawing and endPage follow in that order,
 * since the painter draws on the context it was last given.
 */
#include "drawing/text_pages.h"

#include <vector>

#include "drawing/chart_parts.h"

namespace {

constexpr TextStyle kHeadingStyle{12, true};
constexpr TextStyle kLineStyle{8.5, false, true};
constexpr TextStyle kPageStyle{8};

// A final '\n' adds no empty last line, but blank lines inside are kept: "a\n\nb\n" gives "a", ""
// and "b".
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string::npos ? end : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

}  // namespace

bool drawTextPages(Document& document, TextPainter& painter, const std::string& heading,
                   const std::string& text) {
  const std::vector<std::string> lines = linesOf(text);
  const PageSize size = document.size();
  const double width = size.width - 2 * kPageMargin;
  const double bottom = size.height - kPageMargin;
  std::size_t next = 0;
  int page = 0;
  // The test comes last so that an empty text still gets one page with its heading.
  do {
    cairo_t* cr = document.beginPage(page == 0 ? heading : "");
    if (cr == nullptr) return false;
    painter.use(cr);
    setColour(cr, kInk);
    ++page;
    double y = kPageMargin;
    painter.drawHeading(2, heading, kHeadingStyle, kPageMargin, y, width * 0.7);
    if (page > 1)
      painter.draw("continued, page " + std::to_string(page), kPageStyle, kPageMargin, y + 2, width,
                   TextAlign::kRight);
    y += painter.lineHeight(kHeadingStyle) + 6;
    const double line = painter.lineHeight(kLineStyle);
    // next moves on only here, so a page must have room for at least one line below the heading.
    for (; next < lines.size() && y + line <= bottom; ++next, y += line)
      painter.draw(lines[next], kLineStyle, kPageMargin, y, width);
    if (!document.endPage()) return false;
  } while (next < lines.size());
  return !document.failed();
}
