/*
 * Draws small documents into sinks that keep the bytes in memory, then reads them back by other
 * means: PDF tools for pages, text and metadata, cairo for the PNG image, and string searches for
 * SVG. A PDF goes to the stream sink, while SVG and PNG hand each page to the page sink with its
 * number. The usual order of calls is to begin a page, draw on its context, end it, and finish
 * after the last one. The text painter and the names of formats and papers have tests of their
 * own.
 */
#include "drawing/document.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "drawing/text_painter.h"
#include "tests/support/files.h"
#include "tests/support/image_pixels.h"
#include "tests/support/pdf_reading.h"
#include "tests/support/scratch_directory.h"

namespace {

// Draws pages with a heading and a line of text on each, as a document of
// the form given; the stream's bytes and each page file's are kept.
struct DrawnDocument {
  std::string stream;
  // Keyed by page number, counted from 1; stays empty for a PDF, just as the stream does for SVG
  // and PNG.
  std::map<int, std::string> pageFiles;
  bool finished = false;
  std::string error;
};

DrawnDocument drawPages(DrawingFormat format, Paper paper, const std::vector<std::string>& texts) {
  DrawnDocument drawn;
  Document document(
      {format, paper, "Rota of Zoë's store", "payrota-tool"},
      [&](std::string_view bytes) {
        drawn.stream.append(bytes);
        // True tells the document that the bytes were taken; a sink that returns false makes it
        // fail.
        return true;
      },
      [&](int page, std::string_view bytes) {
        // Copied, since a string_view does not own the bytes it shows.
        drawn.pageFiles[page] = std::string(bytes);
        return true;
      });
  TextPainter painter;
  for (const std::string& text : texts) {
    cairo_t* page = document.beginPage(text);
    EXPECT_NE(page, nullptr);
    // One painter serves all the pages and has to be pointed at each page's context before it
    // draws there.
    painter.use(page);
    cairo_set_source_rgb(page, 0, 0, 0);
    painter.drawHeading(1, "Heading " + text, {14, true}, kPageMargin, kPageMargin);
    painter.draw(text, {9}, kPageMargin, 100, 300);
    EXPECT_TRUE(document.endPage());
  }
  drawn.finished = document.finish();
  // Read after finish, so that a failure met only while finishing is included.
  drawn.error = document.error();
  return drawn;
}

TEST(Document, PdfHoldsEveryPageWithItsTextSizeTitleAndTags) {
  ScratchDirectory scratch;
  for (Paper paper : {Paper::kA4, Paper::kLetter}) {
    const DrawnDocument drawn =
        drawPages(DrawingFormat::kPdf, paper, {"Ångström Müller", "Çelik Ñandú", "third"});
    ASSERT_TRUE(drawn.finished) << drawn.error;
    EXPECT_TRUE(drawn.pageFiles.empty());
    const std::string path = scratch.file("drawn.pdf");
    writeFileBytes(path, drawn.stream);
    const PdfFacts facts = pdfFacts(path);
    EXPECT_EQ(facts.pages, 3);
    EXPECT_EQ(facts.width, landscapeSize(paper).width);
    EXPECT_EQ(facts.height, landscapeSize(paper).height);
    EXPECT_EQ(facts.title, "Rota of Zoë's store");
    EXPECT_TRUE(facts.tagged);
    EXPECT_NE(pdfText(path, 1, 1).find("Ångström Müller"), std::string::npos);
    EXPECT_NE(pdfText(path, 2, 2).find("Heading Çelik Ñandú"), std::string::npos);
    // Page 3's text must not turn up on page 2, which shows that the pages are kept apart.
    EXPECT_EQ(pdfText(path, 2, 2).find("third"), std::string::npos);
  }
}

// A title and a bookmark that are not UTF-8 (a store folder named in
// another encoding) still give the document, with U+FFFD for the bytes.
TEST(Document, TitleAndOutlineThatAreNotUtf8) {
  // A store folder named in another encoding, or a store's name from a
  // damaged ledger, reaches the metadata and the outline.
  std::string stream;
  // Neither byte is valid here: E9 opens a three-byte sequence but a space follows, and FF never
  // occurs in UTF-8. Each one becomes a single U+FFFD.
  Document document({DrawingFormat::kPdf, Paper::kA4, "Caf\xe9 \xff", "payrota-tool"},
                    [&](std::string_view bytes) {
                      stream.append(bytes);
                      return true;
                    },
                    {});
  ASSERT_NE(document.beginPage("Caf\xe9 Deli"), nullptr);
  // Finishes with the page still open; the page and its outline entry must be in the document all
  // the same.
  ASSERT_TRUE(document.finish()) << document.error();
  ScratchDirectory scratch;
  const std::string path = scratch.file("drawn.pdf");
  writeFileBytes(path, stream);
  EXPECT_EQ(pdfFacts(path).title, "Caf\ufffd \ufffd");
  // Nothing was drawn on the page and the title reads differently, so this name can only come from
  // the outline.
  EXPECT_NE(programOutput({"pdftohtml", "-stdout", "-xml", "-i", path}).find("Caf\ufffd Deli"),
            std::string::npos);
}

TEST(Document, SvgAndPngWriteEachPageAsAFileOfItsOwn) {
  const DrawnDocument svg = drawPages(DrawingFormat::kSvg, Paper::kA4, {"one", "two"});
  ASSERT_TRUE(svg.finished) << svg.error;
  EXPECT_TRUE(svg.stream.empty());
  ASSERT_EQ(svg.pageFiles.size(), 2u);
  EXPECT_NE(svg.pageFiles.at(1).find("<svg"), std::string::npos);
  // A4 on its side in points: 297 mm is about 842 and 210 mm about 595.
  EXPECT_NE(svg.pageFiles.at(1).find("width=\"842pt\""), std::string::npos);
  EXPECT_NE(svg.pageFiles.at(2).find("height=\"595pt\""), std::string::npos);

  const DrawnDocument png = drawPages(DrawingFormat::kPng, Paper::kLetter, {"one"});
  ASSERT_TRUE(png.finished) << png.error;
  ASSERT_EQ(png.pageFiles.size(), 1u);
  struct Reading {
    const std::string* bytes;
    std::size_t at;
  } reading{&png.pageFiles.at(1), 0};
  cairo_surface_t* image = cairo_image_surface_create_from_png_stream(
      [](void* closure, unsigned char* data, unsigned int length) {
        auto* from = static_cast<Reading*>(closure);
        // Refuses a read past the end, so a PNG that was cut short gives an error status instead
        // of a picture.
        if (from->at + length > from->bytes->size()) return CAIRO_STATUS_READ_ERROR;
        from->bytes->copy(reinterpret_cast<char*>(data), length, from->at);
        from->at += length;
        return CAIRO_STATUS_SUCCESS;
      },
      &reading);
  ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
  // Letter on its side is 11 by 8.5 inches, which at 72 points to the inch is 792 by 612.
  EXPECT_EQ(cairo_image_surface_get_width(image), 792 * kPngPixelsPerPoint);
  EXPECT_EQ(cairo_image_surface_get_height(image), 612 * kPngPixelsPerPoint);
  // White paper with dark text on it: both kinds of pixel are there.
  const long dark =
      countPixels(image, [](int r, int g, int b) { return r < 64 && g < 64 && b < 64; });
  const long white =
      countPixels(image, [](int r, int g, int b) { return r == 255 && g == 255 && b == 255; });
  cairo_surface_destroy(image);
  EXPECT_GT(dark, 100);
  // 792 * 612 is the whole page at one pixel per point, so this also needs an image finer than
  // that.
  EXPECT_GT(white, 792 * 612);
}

// Both sinks refuse what they get, so each format meets the failure through the one it writes to.
TEST(Document, ASinkThatFailsFailsTheDocument) {
  for (DrawingFormat format : {DrawingFormat::kPdf, DrawingFormat::kSvg, DrawingFormat::kPng}) {
    int pageFiles = 0;
    Document document(
        {format, Paper::kA4, "t", "c"}, [](std::string_view) { return false; },
        [&](int, std::string_view) {
          ++pageFiles;
          return false;
        });
    TextPainter painter;
    bool ended = true;
    // The failure may show when a page is begun, when it is ended, or not until finish, and the
    // loop allows for each. What must hold is that finish fails with an error text and that no
    // page can be begun afterwards.
    for (int page = 0; page < 3 && ended; ++page) {
      cairo_t* context = document.beginPage();
      if (context == nullptr) break;
      painter.use(context);
      painter.draw("text", {9}, 40, 40);
      ended = document.endPage();
    }
    EXPECT_FALSE(document.finish()) << drawingFormatName(format);
    EXPECT_FALSE(document.error().empty());
    EXPECT_EQ(document.beginPage(), nullptr);
    // After the first refused page file the sink must not be called again; for a PDF the count
    // stays 0.
    EXPECT_LE(pageFiles, 1);
  }
}

TEST(TextPainter, CutsLongTextToItsBoxAndTakesBytesThatAreNotUtf8) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 400, 100);
  cairo_t* context = cairo_create(surface);
  TextPainter painter;
  painter.use(context);
  const TextStyle style{10};
  const std::string longName(59, 'W');
  // Makes sure the name really is wider than the box of 100, as the next check would otherwise
  // pass without any cutting.
  EXPECT_GT(painter.width(longName, style), 100);
  EXPECT_LE(painter.draw(longName, style, 0, 0, 100), 100);
  // FC and FF cannot occur in UTF-8; a width above 0 shows that the text is drawn nevertheless.
  EXPECT_GT(painter.draw("M\xfc\xff"
                         "ller",
                         style, 0, 20),
            0);
  EXPECT_GT(painter.lineHeight(style), 10);
  EXPECT_GT(painter.lineHeight({20}), painter.lineHeight(style));
  cairo_destroy(context);
  cairo_surface_destroy(surface);
}

// A format's name has to be in lower case, while a path's extension may be in capitals. Only what
// follows the last dot of the file's own name counts: "rota.svg.txt" has the extension txt, and
// the dot in "dir.pdf/rota" belongs to the directory.
TEST(DrawingFormat, NamesAndExtensions) {
  DrawingFormat format;
  EXPECT_TRUE(drawingFormatFromName("svg", format));
  EXPECT_EQ(format, DrawingFormat::kSvg);
  EXPECT_FALSE(drawingFormatFromName("PDF", format));
  EXPECT_EQ(drawingFormatOfPath("week/rota.PNG"), DrawingFormat::kPng);
  EXPECT_EQ(drawingFormatOfPath("rota.pdf"), DrawingFormat::kPdf);
  EXPECT_EQ(drawingFormatOfPath("rota.svg.txt"), std::nullopt);
  EXPECT_EQ(drawingFormatOfPath("dir.pdf/rota"), std::nullopt);
  Paper paper;
  EXPECT_TRUE(paperFromName("letter", paper));
  EXPECT_EQ(paper, Paper::kLetter);
  EXPECT_FALSE(paperFromName("a3", paper));
}

}  // namespace
