/*
 * Runs a document through beginPage, endPage and finish, with Cairo's output passed to the sinks
 * by two static callbacks. A PDF keeps one surface and context from constructor to finish; SVG and
 * PNG make a new pair for each page and collect its bytes in pageBytes_. The first failure sets
 * failed_ and its text, and from then on no page is begun.
 */
#include "drawing/document.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>

#include <cmath>
#include <utility>

#include "drawing/drawn_text_log.h"
#include "drawing/text_painter.h"

namespace {

constexpr const char* kStructureRoot = "Document";

}  // namespace

// Cairo keeps this as the closure of the stream, so the object must stay at its address while the
// surface lives; copying is deleted.
Document::Document(const DocumentSetup& setup, ByteSink stream, PageFileSink pageFile)
    : setup_(setup),
      size_(landscapeSize(setup.paper)),
      stream_(std::move(stream)),
      pageFile_(std::move(pageFile)) {
  if (setup_.format != DrawingFormat::kPdf) return;
  surface_ =
      cairo_pdf_surface_create_for_stream(&Document::writeStream, this, size_.width, size_.height);
  if (!checkCairo(cairo_surface_status(surface_))) return;
  // Cairo fails the whole document on metadata or an outline that is not
  // UTF-8 (a store folder named in another encoding).
  cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_TITLE,
                                 validUtf8(setup_.title).c_str());
  cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATOR,
                                 validUtf8(setup_.creator).c_str());
  context_ = cairo_create(surface_);
  // The structure's root, which the headings tagged on the pages sit in: a
  // viewer sees the document as tagged only with one.
  cairo_tag_begin(context_, kStructureRoot, nullptr);
  checkCairo(cairo_status(context_));
}

Document::~Document() {
  if (context_ != nullptr) cairo_destroy(context_);
  if (surface_ != nullptr) {
    // A document given up on still finishes its surface, but writes no more.
    failed_ = true;
    cairo_surface_destroy(surface_);
  }
}

cairo_status_t Document::writeStream(void* closure, const unsigned char* data,
                                     unsigned int length) {
  auto* self = static_cast<Document*>(closure);
  if (self->failed_) return CAIRO_STATUS_WRITE_ERROR;
  // An empty sink counts as a failed write. The reason is recorded here, before Cairo sees the
  // error, so that checkCairo does not replace it with Cairo's general text.
  if (!self->stream_ ||
      !self->stream_(std::string_view(reinterpret_cast<const char*>(data), length))) {
    self->fail("the document could not be written");
    return CAIRO_STATUS_WRITE_ERROR;
  }
  return CAIRO_STATUS_SUCCESS;
}

cairo_status_t Document::writePage(void* closure, const unsigned char* data, unsigned int length) {
  auto* self = static_cast<Document*>(closure);
  self->pageBytes_.append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// Keeps the first reason only, and gives false so that a caller can return its result directly.
bool Document::fail(const std::string& why) {
  if (!failed_) {
    failed_ = true;
    error_ = why;
  }
  return false;
}

bool Document::checkCairo(cairo_status_t status) {
  if (status == CAIRO_STATUS_SUCCESS) return true;
  if (failed_) return false;
  return fail(std::string("drawing failed: ") + cairo_status_to_string(status));
}

cairo_t* Document::beginPage(const std::string& outline) {
  if (failed_ || finished_) return nullptr;
  // A page still open is ended first, so callers may begin pages one after another without
  // endPage.
  if (open_ && !endPage()) return nullptr;
  ++pages_;
  open_ = true;
  if (std::vector<DrawnText>* log = drawnTextLog()) log->push_back({true, {}, {}, 0, 0, 0, {}});
  if (setup_.format == DrawingFormat::kPdf) {
    if (!outline.empty()) {
      // pages_ has already been raised, so the bookmark of the third page points to "page=3".
      const std::string target = "page=" + std::to_string(pages_);
      cairo_pdf_surface_add_outline(surface_, CAIRO_PDF_OUTLINE_ROOT, validUtf8(outline).c_str(),
                                    target.c_str(), CAIRO_PDF_OUTLINE_FLAG_OPEN);
    }
    // Paired with the restore in endPage: a PDF's pages share one context, and a clip, scale or
    // colour set on one must not reach the next.
    cairo_save(context_);
    return context_;
  }
  pageBytes_.clear();
  if (setup_.format == DrawingFormat::kSvg) {
    surface_ =
        cairo_svg_surface_create_for_stream(&Document::writePage, this, size_.width, size_.height);
    cairo_svg_surface_set_document_unit(surface_, CAIRO_SVG_UNIT_PT);
  } else {
    // At 2 pixels a point, a page 842 points wide becomes 1684 pixels wide.
    surface_ = cairo_image_surface_create(
        CAIRO_FORMAT_RGB24, static_cast<int>(std::lround(size_.width * kPngPixelsPerPoint)),
        static_cast<int>(std::lround(size_.height * kPngPixelsPerPoint)));
  }
  if (!checkCairo(cairo_surface_status(surface_))) return nullptr;
  context_ = cairo_create(surface_);
  if (!checkCairo(cairo_status(context_))) return nullptr;
  if (setup_.format == DrawingFormat::kPng) {
    // A new RGB24 image is black, so it is painted white; the scale then lets callers draw in
    // points as in the other formats.
    cairo_set_source_rgb(context_, 1, 1, 1);
    cairo_paint(context_);
    cairo_scale(context_, kPngPixelsPerPoint, kPngPixelsPerPoint);
  }
  cairo_save(context_);
  return context_;
}

bool Document::endPage() {
  // With no page open there is nothing to end, which is a success unless the document has failed.
  if (failed_ || !open_) return !failed_;
  open_ = false;
  cairo_restore(context_);
  if (setup_.format == DrawingFormat::kPdf) {
    cairo_show_page(context_);
    return checkCairo(cairo_status(context_));
  }
  bool good = checkCairo(cairo_status(context_));
  cairo_destroy(context_);
  context_ = nullptr;
  if (good && setup_.format == DrawingFormat::kPng)
    good = checkCairo(cairo_surface_write_to_png_stream(surface_, &Document::writePage, this));
  // Finishing makes an SVG surface write out the rest of its bytes, so it must come before the
  // status check and before pageBytes_ goes to the sink.
  cairo_surface_finish(surface_);
  if (good) good = checkCairo(cairo_surface_status(surface_));
  cairo_surface_destroy(surface_);
  surface_ = nullptr;
  if (!good) return false;
  if (!pageFile_ || !pageFile_(pages_, pageBytes_))
    return fail("page " + std::to_string(pages_) + " could not be written");
  pageBytes_.clear();
  pageBytes_.shrink_to_fit();
  return true;
}

bool Document::finish() {
  if (finished_) return !failed_;
  // The result can be ignored, since a failure stays in failed_ and is returned below.
  if (open_) endPage();
  finished_ = true;
  if (setup_.format != DrawingFormat::kPdf || surface_ == nullptr) return !failed_;
  // Closes the tag begun in the constructor, which needs the context still alive.
  cairo_tag_end(context_, kStructureRoot);
  cairo_destroy(context_);
  context_ = nullptr;
  // The end of the PDF is written during this call, so the sink can still fail here and the status
  // is checked afterwards.
  cairo_surface_finish(surface_);
  checkCairo(cairo_surface_status(surface_));
  cairo_surface_destroy(surface_);
  surface_ = nullptr;
  return !failed_;
}
