// A document of landscape pages drawn with Cairo, in one of three forms:
//  - PDF: every page into one stream, handed to the stream sink in pieces
//    as Cairo writes them, so a page leaves memory once the next begins;
//    the title and creator are in its metadata, a page that names an
//    outline entry gets a bookmark (bytes of either that are not UTF-8 as
//    U+FFFD, as in drawn text), and the text drawn through
//    drawing/text_painter.h is tagged as the document's structure.
//  - SVG and PNG: each page a whole file of its own, handed to the page
//    sink when the page ends (a PNG at kPngPixelsPerPoint pixels a point,
//    on white).
// Units are points, origin the page's top-left corner. A page's context is
// valid from beginPage to endPage. Once a sink gives false, or Cairo fails,
// the document has failed: every later call does nothing and gives false,
// and error() says why.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <string_view>

#include "drawing/drawing_format.h"
#include "drawing/paper.h"

inline constexpr double kPngPixelsPerPoint = 2;

struct DocumentSetup {
  DrawingFormat format = DrawingFormat::kPdf;
  Paper paper = Paper::kA4;
  std::string title;    // UTF-8 (a byte that is not is taken as U+FFFD)
  std::string creator;  // UTF-8 (the same)
};

using ByteSink = std::function<bool(std::string_view)>;
// page counts from 1; bytes is the page's whole file.
using PageFileSink = std::function<bool(int page, std::string_view bytes)>;

class Document {
 public:
  // A PDF uses stream, SVG and PNG use pageFile; the other may be empty.
  Document(const DocumentSetup& setup, ByteSink stream, PageFileSink pageFile);
  ~Document();
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  // Starts the next page; null once the document has failed. outline, when
  // not empty, is the page's bookmark in a PDF (UTF-8, as the title).
  cairo_t* beginPage(const std::string& outline = "");
  // Ends the page begun last and writes it out.
  bool endPage();
  // Ends a page still open and finishes the document; true when every
  // byte reached its sink.
  bool finish();

  int pages() const { return pages_; }
  PageSize size() const { return size_; }
  DrawingFormat format() const { return setup_.format; }
  bool failed() const { return failed_; }
  const std::string& error() const { return error_; }

 private:
  static cairo_status_t writeStream(void* closure, const unsigned char* data, unsigned int length);
  static cairo_status_t writePage(void* closure, const unsigned char* data, unsigned int length);
  bool fail(const std::string& why);
  bool checkCairo(cairo_status_t status);

  DocumentSetup setup_;
  PageSize size_;
  ByteSink stream_;
  PageFileSink pageFile_;
  cairo_surface_t* surface_ = nullptr;  // the PDF's, or the open page's
  cairo_t* context_ = nullptr;
  std::string pageBytes_;  // an SVG or PNG page being written
  int pages_ = 0;
  bool open_ = false;
  bool finished_ = false;
  bool failed_ = false;
  std::string error_;
};
