/*
 * Has pdftoppm write one page as a binary PGM file, parses that into a grey pixel array and counts
 * the pixels that are not white. Separately, it reads a PNG's size straight from its leading
 * bytes.
 */
#include "tests/support/page_pixels.h"

#include <sstream>
#include <stdexcept>

#include "tests/support/files.h"
#include "tests/support/pdf_reading.h"

int PagePixels::inkInBand(int band) const {
  int count = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // With width 10 and band 2 the columns 0, 1, 8 and 9 count on every row; a corner pixel
      // still counts once.
      const bool inBand = x < band || y < band || x >= width - band || y >= height - band;
      if (inBand && at(x, y) < 255) ++count;
    }
  return count;
}

int PagePixels::ink() const {
  int count = 0;
  for (std::uint8_t each : grey)
    if (each < 255) ++count;
  return count;
}

PagePixels renderPdfPage(const std::string& path, int page, const std::string& scratch) {
  const std::string prefix = scratch + "/rendered-page";
  // With -singlefile the output is named prefix.pgm, without a page number.
  programOutput({"pdftoppm", "-gray", "-r", "72", "-f", std::to_string(page), "-l",
                 std::to_string(page), "-singlefile", path, prefix});
  const std::string bytes = readFileBytes(prefix + ".pgm");
  std::istringstream header(bytes);
  std::string magic;
  int maximum = 0;
  PagePixels pixels;
  // An absent file reads as "", which leaves the magic empty and is refused below.
  header >> magic >> pixels.width >> pixels.height >> maximum;
  if (magic != "P5" || maximum != 255 || pixels.width <= 0 || pixels.height <= 0)
    throw std::runtime_error("pdftoppm wrote no grey page");
  // One whitespace byte parts the header from the pixels: after "P5\n612 792\n255" tellg is 14, so
  // the pixels start at 15.
  const std::size_t start = static_cast<std::size_t>(header.tellg()) + 1;
  const std::size_t count = static_cast<std::size_t>(pixels.width) * pixels.height;
  if (bytes.size() < start + count) throw std::runtime_error("pdftoppm wrote a short page");
  pixels.grey.assign(bytes.begin() + static_cast<std::ptrdiff_t>(start),
                     bytes.begin() + static_cast<std::ptrdiff_t>(start + count));
  return pixels;
}

bool pngSize(const std::string& bytes, int& width, int& height) {
  static const std::string signature = "\x89PNG\r\n\x1a\n";
  // 24 bytes cover the signature (8), the chunk's length and type (4 each), width and height (4
  // each).
  if (bytes.size() < 24 || bytes.compare(0, 8, signature) != 0 || bytes.compare(12, 4, "IHDR") != 0)
    return false;
  // PNG numbers are big-endian: 00 00 02 64 gives 2 * 256 + 100 = 612.
  auto word = [&](std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
      value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return static_cast<int>(value);
  };
  width = word(16);
  height = word(20);
  return true;
}
