// One line of text at a time on a page, laid out with Pango in the DejaVu
// fonts (found through fontconfig): sans for words, sans mono for figures
// that must line up. The painter keeps one Pango layout per style for the
// page's context, so drawing thousands of texts sets only their words.
//
// Text is UTF-8; bytes that are not are drawn as U+FFFD. A text longer
// than its box is cut at a character with an ellipsis, never outside the
// box. A heading is tagged as one in a PDF's structure (the other texts are
// not tagged, to keep a large document small).
#pragma once

#include <cairo.h>

#include <string>
#include <string_view>
#include <vector>

struct TextStyle {
  double points = 9;
  bool bold = false;
  bool monospace = false;
  bool italic = false;
};

enum class TextAlign { kLeft, kCenter, kRight };

bool sameTextStyle(const TextStyle& a, const TextStyle& b);

// A new Pango layout for one line of text in the style on this context,
// metrics unhinted (the same on every output), which the caller unrefs.
struct _PangoLayout* newTextLayout(cairo_t* context, const TextStyle& style);
// Pango's alignment (an int-sized enum) of the text alignment.
int pangoAlignmentOf(TextAlign align);
// The text with each byte that is not UTF-8 as U+FFFD.
std::string validUtf8(std::string_view text);

class TextPainter {
 public:
  TextPainter() = default;
  ~TextPainter();
  TextPainter(const TextPainter&) = delete;
  TextPainter& operator=(const TextPainter&) = delete;

  // Draws on this context from now on (each SVG or PNG page has its own).
  void use(cairo_t* context);

  // Draws text with its top at y within [x, x + width], aligned there; a
  // width of 0 means no box: left-aligned at x, never cut. The colour is
  // the context's source. Gives the width of what was drawn.
  double draw(std::string_view text, const TextStyle& style, double x, double y, double width = 0,
              TextAlign align = TextAlign::kLeft);
  // The same, tagged as a heading of the given level (1 to 6) in a PDF.
  double drawHeading(int level, std::string_view text, const TextStyle& style, double x, double y,
                     double width = 0, TextAlign align = TextAlign::kLeft);
  // The width the text takes uncut, and the height of one line.
  double width(std::string_view text, const TextStyle& style);
  double lineHeight(const TextStyle& style);

 private:
  struct StyledLayout {
    TextStyle style;
    struct _PangoLayout* layout;
  };
  struct _PangoLayout* layoutFor(const TextStyle& style);
  void setText(struct _PangoLayout* layout, std::string_view text);
  void release();

  cairo_t* context_ = nullptr;
  std::vector<StyledLayout> layouts_;
};
