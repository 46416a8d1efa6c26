// The three forms a drawn document is written in, by name ("pdf", "svg",
// "png") and by a file name's extension (case ignored).
#pragma once

#include <optional>
#include <string>

enum class DrawingFormat { kPdf, kSvg, kPng };

bool drawingFormatFromName(const std::string& name, DrawingFormat& format);
// The format of ".pdf", ".svg" or ".png" at the end of path, none otherwise.
std::optional<DrawingFormat> drawingFormatOfPath(const std::string& path);
// "pdf", "svg" or "png".
const char* drawingFormatName(DrawingFormat format);
