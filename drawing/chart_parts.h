// The pieces the charts share: the colours of their series (distinct on
// screen and, by lightness, in grey print), an hour or money axis of round
// ticks and their labels.
#pragma once

#include <cairo.h>

#include <string>

#include "drawing/text_painter.h"

struct Colour {
  double red = 0, green = 0, blue = 0;
};

inline constexpr Colour kInk{0, 0, 0};
inline constexpr Colour kGridGrey{0.82, 0.82, 0.82};
inline constexpr Colour kAxisGrey{0.35, 0.35, 0.35};
// A planned figure: a light fill inside a dark outline.
inline constexpr Colour kPlannedFill{0.80, 0.87, 0.96};
inline constexpr Colour kPlannedEdge{0.12, 0.30, 0.58};
// A scheduled figure: solid and dark.
inline constexpr Colour kScheduledFill{0.80, 0.36, 0.05};

// The colour of the series at index (stores in a chart), from a list whose
// neighbours differ in lightness as well as hue; it repeats after eight.
Colour seriesColour(int index);
void setColour(cairo_t* context, const Colour& colour);

// Round ticks from 0 to top for an axis whose largest value is largest:
// step is 1, 2 or 5 times a power of ten, about `ticks` of them; top is a
// whole number of steps at or above largest (one step of 1 when largest is
// not above 0, not finite, or too small for a step). Near the largest
// double the top is largest itself, in `ticks` steps.
struct AxisTicks {
  double step = 1;
  double top = 1;
};
AxisTicks axisTicks(double largest, int ticks = 4);

// A tick's label: without decimals when the step is whole, else with two;
// from ten million on, three digits and an exponent ("3e+20").
std::string tickText(double value, double step);

// Draws a vertical axis at x from bottom (value 0) up to top (ticks.top):
// grid lines across to x + width, and each tick's label right of x - 2 in
// style; unit, when not empty, is drawn above the axis.
void drawValueAxis(cairo_t* context, TextPainter& painter, const AxisTicks& ticks, double x,
                   double top, double bottom, double width, const TextStyle& style,
                   const std::string& unit);
