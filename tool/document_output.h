// A drawn document put in its place whole, as the tool's other outputs are.
// A PDF goes to path as replaceOutputFileWith (tool/output_files.h)
// replaces a file, streamed while it is drawn. SVG and PNG are one file a
// page: a single page is path itself, replaced the same way; several pages
// are path's name with "-1", "-2", ... before its extension ("rota.png":
// "rota-1.png", "rota-2.png"), each written whole under its temporary
// name (base/atomic_file.h) while the next is drawn, and all renamed into
// place only when every page is whole. A failure while drawing or writing
// leaves none of them, and the files they would replace stay as they were;
// why says what failed. A path that is a directory is refused, whatever
// the number of pages.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "drawing/document.h"

struct WrittenDocument {
  std::vector<std::string> files;  // in page order
  int pages = 0;
};

// draw draws every page on the Document; false from it fails the write.
bool writeDocument(const std::string& path, const DocumentSetup& setup,
                   const std::function<bool(Document&)>& draw, WrittenDocument& written,
                   std::string& why);

// The line a command prints once the document is in place: "Wrote
// rota.pdf (6 pages)", or for several page files "Wrote rota-1.png ...
// rota-6.png (6 pages)" (without a line end).
std::string writtenDocumentLine(const WrittenDocument& written);

// The name of page `page` (from 1) of a document of `pages` pages written
// to path: path itself for a PDF or a single page.
std::string documentPagePath(const std::string& path, int page, int pages);
