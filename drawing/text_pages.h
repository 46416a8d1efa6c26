// A text of lines (a report as a terminal shows it) on pages of their
// own, in the monospace font, under a heading, continued over as many
// pages as its lines need. Lines longer than the page are cut with an
// ellipsis.
#pragma once

#include <string>

#include "drawing/document.h"
#include "drawing/text_painter.h"

// text's lines end in '\n'; false when the document failed.
bool drawTextPages(Document& document, TextPainter& painter, const std::string& heading,
                   const std::string& text);
