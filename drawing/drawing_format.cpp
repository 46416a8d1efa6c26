/*
 * Maps formats to names and back; drawingFormatName holds the only spellings, which both lookups
 * compare against.
 */
#include "drawing/drawing_format.h"

#include <cctype>

namespace {

std::string lowerCase(std::string text) {
  // tolower is undefined for negative values, hence the cast to unsigned char.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

bool drawingFormatFromName(const std::string& name, DrawingFormat& format) {
  for (DrawingFormat each : {DrawingFormat::kPdf, DrawingFormat::kSvg, DrawingFormat::kPng}) {
    if (name == drawingFormatName(each)) {
      format = each;
      return true;
    }
  }
  // format is left as it was when no name matches.
  return false;
}

std::optional<DrawingFormat> drawingFormatOfPath(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::size_t dot = path.rfind('.');
  // A dot before the last slash belongs to a folder: "plans.v2/sheet" has no extension.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::nullopt;
  DrawingFormat format;
  if (drawingFormatFromName(lowerCase(path.substr(dot + 1)), format)) return format;
  return std::nullopt;
}

const char* drawingFormatName(DrawingFormat format) {
  switch (format) {
    case DrawingFormat::kSvg:
      return "svg";
    case DrawingFormat::kPng:
      return "png";
    case DrawingFormat::kPdf:
      break;
  }
  return "pdf";
}
