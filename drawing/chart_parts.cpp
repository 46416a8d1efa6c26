#include "drawing/chart_parts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "text/amount_text.h"

namespace {

// Hue pairs of dark and light so that two neighbours stay apart in grey.
constexpr Colour kSeries[] = {
    {0.12, 0.30, 0.58}, {0.95, 0.60, 0.15}, {0.10, 0.50, 0.25}, {0.60, 0.75, 0.95},
    {0.55, 0.10, 0.15}, {0.55, 0.85, 0.55}, {0.35, 0.20, 0.50}, {0.90, 0.45, 0.55},
};

// Ticks from this value on are written with an exponent.
constexpr double kLongestTick = 1e7;

}  // namespace

Colour seriesColour(int index) {
  constexpr int count = sizeof kSeries / sizeof kSeries[0];
  return kSeries[((index % count) + count) % count];
}

void setColour(cairo_t* context, const Colour& colour) {
  cairo_set_source_rgb(context, colour.red, colour.green, colour.blue);
}

AxisTicks axisTicks(double largest, int ticks, double smallest) {
  AxisTicks axis;
  const int count = ticks < 1 ? 1 : ticks;
  const double high = largest > 0 && std::isfinite(largest) ? largest : 0;
  const double low = smallest < 0 && std::isfinite(smallest) ? smallest : 0;
  // Divided first, so that a span of the largest doubles does not overflow.
  const double rough = high / count - low / count;
  // So small a span (a damaged figure's) has no power of ten to step by.
  if (!std::isnormal(rough)) return axis;
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  for (double factor : {1.0, 2.0, 5.0, 10.0}) {
    axis.step = factor * power;
    if (axis.step >= rough) break;
  }
  axis.top = high > 0 ? std::max(1.0, std::ceil(high / axis.step - 1e-9)) * axis.step : 0;
  axis.bottom = low < 0 ? -std::max(1.0, std::ceil(-low / axis.step - 1e-9)) * axis.step : 0;
  // Near the largest double a whole number of steps overflows: the axis
  // then ends at the value itself.
  if (!std::isfinite(axis.top) || !std::isfinite(axis.bottom)) {
    if (!std::isfinite(axis.top)) axis.top = high;
    if (!std::isfinite(axis.bottom)) axis.bottom = low;
    axis.step = rough;
  }
  return axis;
}

double axisFraction(const AxisTicks& axis, double value) {
  // In steps, so that nothing overflows near the largest double.
  const double bottom = axis.bottom / axis.step;
  return (value / axis.step - bottom) / (axis.top / axis.step - bottom);
}

std::string tickText(double value, double step) {
  // A label wider than the room beside an axis (a damaged figure's) is
  // given in three digits and a power of ten.
  if (std::fabs(value) >= kLongestTick) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3g", value);
    return text;
  }
  if (step >= 1 && std::fabs(value - std::round(value)) < 1e-9)
    return std::to_string(static_cast<long long>(std::llround(value)));
  return hoursText(value);
}

void drawValueAxis(cairo_t* context, TextPainter& painter, const AxisTicks& ticks, double x,
                   double top, double bottom, double width, const TextStyle& style,
                   const std::string& unit) {
  const double half = painter.lineHeight(style) / 2;
  const int first = static_cast<int>(std::llround(ticks.bottom / ticks.step));
  const int last = static_cast<int>(std::llround(ticks.top / ticks.step));
  cairo_set_line_width(context, 0.4);
  for (int tick = first; tick <= last; ++tick) {
    const double value = tick * ticks.step;
    const double y = bottom - axisFraction(ticks, value) * (bottom - top);
    setColour(context, tick == 0 ? kAxisGrey : kGridGrey);
    cairo_move_to(context, x, y);
    cairo_line_to(context, x + width, y);
    cairo_stroke(context);
    setColour(context, kAxisGrey);
    const std::string label = tickText(value, ticks.step);
    const double labelWidth = painter.width(label, style);
    painter.draw(label, style, x - 2 - labelWidth, y - half);
  }
  setColour(context, kAxisGrey);
  cairo_move_to(context, x, top);
  cairo_line_to(context, x, bottom);
  cairo_stroke(context);
  if (!unit.empty()) painter.draw(unit, style, x - 2 - painter.width(unit, style), top - 3 * half);
}
