// A PDF page as pixels, rendered in grey with poppler-utils' pdftoppm at
// one pixel a point, to check what a printer would put on paper: whether a
// band along the page's edges stays white and whether anything is drawn.
// A tool that cannot run throws std::runtime_error.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct PagePixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> grey;  // row by row, 255 white

  std::uint8_t at(int x, int y) const { return grey[static_cast<std::size_t>(y) * width + x]; }
  // Pixels darker than white within band pixels of the page's edges.
  int inkInBand(int band) const;
  // Pixels darker than white anywhere.
  int ink() const;
};

// Page page (from 1) of the PDF at path; scratch is a directory for the
// rendered file.
PagePixels renderPdfPage(const std::string& path, int page, const std::string& scratch);
// A PNG file's pixel size, read from its header; false when it is not one.
bool pngSize(const std::string& bytes, int& width, int& height);
