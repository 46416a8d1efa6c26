/*
 * Draws single lines of text through Pango on the cairo context last passed to use. draw, width
 * and lineHeight take the style's cached layout from layoutFor and fill it with setText, so a
 * layout still holds the text, box and ellipsis setting of its previous use; draw and width
 * therefore set the box again. The layouts belong to one context and are released when another is
 * given or the painter is destroyed.
 */
#include "drawing/text_painter.h"

#include <pango/pangocairo.h>

#include <string>

#include "drawing/drawn_text_log.h"

bool sameTextStyle(const TextStyle& a, const TextStyle& b) {
  return a.points == b.points && a.bold == b.bold && a.monospace == b.monospace &&
         a.italic == b.italic;
}

int pangoAlignmentOf(TextAlign align) {
  switch (align) {
    case TextAlign::kCenter:
      return PANGO_ALIGN_CENTER;
    case TextAlign::kRight:
      return PANGO_ALIGN_RIGHT;
    case TextAlign::kLeft:
      break;
  }
  return PANGO_ALIGN_LEFT;
}

TextPainter::~TextPainter() { release(); }

// The entries go together with their references, or layoutFor would hand out a layout already
// given up.
void TextPainter::release() {
  for (StyledLayout& each : layouts_) g_object_unref(each.layout);
  layouts_.clear();
}

void TextPainter::use(cairo_t* context) {
  // Calling this again for the same context keeps the layouts already made.
  if (context == context_) return;
  release();
  context_ = context;
}

PangoLayout* newTextLayout(cairo_t* context, const TextStyle& style) {
  PangoLayout* layout = pango_cairo_create_layout(context);
  // Positions and widths must not depend on the output's resolution, so that
  // a PDF, an SVG and a PNG page break at the same places.
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  pango_cairo_context_set_font_options(pango_layout_get_context(layout), options);
  cairo_font_options_destroy(options);
  // A layout does not notice changes to its Pango context by itself; this makes it drop what it
  // computed with the old font options.
  pango_layout_context_changed(layout);
  PangoFontDescription* font = pango_font_description_new();
  pango_font_description_set_family(font, style.monospace ? "DejaVu Sans Mono" : "DejaVu Sans");
  pango_font_description_set_weight(font, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(font, style.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  // An absolute size is in the context's own units, so the font resolution does not scale it: 9 is
  // nine points high on a page measured in points.
  pango_font_description_set_absolute_size(font, style.points * PANGO_SCALE);
  pango_layout_set_font_description(layout, font);
  pango_font_description_free(font);
  // A line break inside the text is shown as a character instead of starting a second line, which
  // would run into whatever is below.
  pango_layout_set_single_paragraph_mode(layout, TRUE);
  return layout;
}

PangoLayout* TextPainter::layoutFor(const TextStyle& style) {
  for (StyledLayout& each : layouts_)
    if (sameTextStyle(each.style, style)) return each.layout;
  PangoLayout* layout = newTextLayout(context_, style);
  layouts_.push_back({style, layout});
  return layout;
}

void TextPainter::setText(PangoLayout* layout, std::string_view text) {
  // Valid text goes to Pango without a copy. A zero byte within the given length also counts as
  // invalid and takes the repaired path.
  if (g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) {
    pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
    return;
  }
  const std::string valid = validUtf8(text);
  pango_layout_set_text(layout, valid.data(), static_cast<int>(valid.size()));
}

std::string validUtf8(std::string_view text) {
  gchar* valid = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
  std::string made(valid);
  g_free(valid);
  return made;
}

double TextPainter::draw(std::string_view text, const TextStyle& style, double x, double y,
                         double width, TextAlign align) {
  if (context_ == nullptr || text.empty()) return 0;
  // When a log is there, it takes the text as passed in, before any repair or cut; empty texts
  // never reach it.
  if (std::vector<DrawnText>* log = drawnTextLog())
    log->push_back({false, std::string(text), style, x, y, width, align});
  PangoLayout* layout = layoutFor(style);
  setText(layout, text);
  // Pango measures in units of 1/PANGO_SCALE, so the box is scaled up here and the result scaled
  // down at the end. The box is needed both for the ellipsis and for centring or right-aligning.
  if (width > 0) {
    pango_layout_set_width(layout, static_cast<int>(width * PANGO_SCALE));
    pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
    pango_layout_set_alignment(layout, static_cast<PangoAlignment>(pangoAlignmentOf(align)));
  } else {
    // The cached layout may still have the box of an earlier draw in the same style, which would
    // cut or shift this text.
    pango_layout_set_width(layout, -1);
    pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_NONE);
    pango_layout_set_alignment(layout, PANGO_ALIGN_LEFT);
  }
  cairo_move_to(context_, x, y);
  pango_cairo_show_layout(context_, layout);
  PangoRectangle logical;
  // The logical width counts the spaces too and is taken after any cut, so a caller can place the
  // next item directly after this text.
  pango_layout_get_extents(layout, nullptr, &logical);
  return static_cast<double>(logical.width) / PANGO_SCALE;
}

double TextPainter::drawHeading(int level, std::string_view text, const TextStyle& style, double x,
                                double y, double width, TextAlign align) {
  const bool tagged = context_ != nullptr &&
                      cairo_surface_get_type(cairo_get_target(context_)) == CAIRO_SURFACE_TYPE_PDF;
  // The level is clamped to a single digit: 0 gives "H1" and 9 gives "H6". The last element ends
  // the string for cairo.
  const char tag[] = {'H', static_cast<char>('0' + (level < 1 ? 1 : level > 6 ? 6 : level)), 0};
  // The begin and end tags must pair up, so both depend on the one flag worked out before drawing.
  if (tagged) cairo_tag_begin(context_, tag, nullptr);
  const double drawn = draw(text, style, x, y, width, align);
  if (tagged) cairo_tag_end(context_, tag);
  return drawn;
}

double TextPainter::width(std::string_view text, const TextStyle& style) {
  if (context_ == nullptr || text.empty()) return 0;
  PangoLayout* layout = layoutFor(style);
  setText(layout, text);
  pango_layout_set_width(layout, -1);
  pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_NONE);
  int width = 0;
  pango_layout_get_size(layout, &width, nullptr);
  return static_cast<double>(width) / PANGO_SCALE;
}

double TextPainter::lineHeight(const TextStyle& style) {
  // Without a context there is no layout to measure, so the height is estimated: 10 points give
  // 12.
  if (context_ == nullptr) return style.points * 1.2;
  PangoLayout* layout = layoutFor(style);
  setText(layout, "Ag");
  int height = 0;
  pango_layout_get_size(layout, nullptr, &height);
  return static_cast<double>(height) / PANGO_SCALE;
}
