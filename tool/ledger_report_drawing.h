// `ledger report --format pdf|svg|png`: the report as a drawn document. A
// PDF holds the chart pages (drawing/ledger_chart.h), the figures of each
// week and store, and then the report's text form (monospace, continued
// over pages), so it is the whole report; it is titled "Ledger report:
// <weeks>, <store or stores>". SVG and PNG are the chart pages only, a
// file a page (tool/document_output.h). Without --output the document
// goes to ledger-report.pdf (.svg, .png) in the current directory, never
// to standard output, nor to an --output that is a terminal. A range without weeks writes no file:
// one line and status 1. Done, it prints writtenDocumentLine (tool/document_output.h).
#pragma once

#include <string>
#include <vector>

#include "drawing/drawing_format.h"
#include "ledger/ledger_report.h"
#include "ledger/ledger_week_series.h"
#include "tool/commands.h"

// "ledger-report.pdf", ".svg" or ".png".
std::string defaultReportDrawingPath(DrawingFormat format);

// "weeks starting A to B, STORE" (or "week starting A", or "N stores").
std::string reportRangeText(const std::vector<StoreSeries>& series);

// Writes the report at output (not empty); store is the store's directory,
// whose data files no page may name. text is the report's text form.
int writeReportDrawing(const std::string& output, DrawingFormat format,
                       const std::vector<StoreSeries>& series, const std::string& text,
                       const std::string& store, ToolStreams streams);
