// A PDF drawn in a test: the pages draw puts on a Document, written to a
// file for pdfinfo, pdftotext and pdftoppm to read back.
#pragma once

#include <functional>
#include <string>

#include "drawing/document.h"
#include "drawing/text_painter.h"
#include "tests/support/files.h"

// true when draw and the document's finish both did.
inline bool drawPdf(Paper paper, const std::string& path,
                    const std::function<bool(Document&, TextPainter&)>& draw) {
  std::string bytes;
  Document document({DrawingFormat::kPdf, paper, "Drawn", "payrota-tool"},
                    [&](std::string_view piece) {
                      bytes.append(piece);
                      return true;
                    },
                    {});
  TextPainter painter;
  const bool drawn = draw(document, painter);
  const bool finished = document.finish();
  writeFileBytes(path, bytes);
  return drawn && finished;
}
