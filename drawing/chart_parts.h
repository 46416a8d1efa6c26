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

// Round ticks from bottom to top for an axis whose values lie between
// smallest and largest (0 always among them): step is 1, 2 or 5 times a
// power of ten, about `ticks` of them; top and bottom are whole numbers of
// steps at or beyond largest and smallest (one step of 1 above 0 when
// there is no value but 0, or the values are too small for a step). A
// value that is not finite counts as 0. Near the largest double an end
// is the value itself.
struct AxisTicks {
  double step = 1;
  double top = 1;
  double bottom = 0;
};
AxisTicks axisTicks(double largest, int ticks = 4, double smallest = 0);
// Where value lies on the axis: 0 at its bottom, 1 at its top.
double axisFraction(const AxisTicks& axis, double value);

// A tick's label: without decimals when the step is whole, else with two;
// from ten million on, three digits and an exponent ("3e+20").
std::string tickText(double value, double step);

// Draws a vertical axis at x from bottom (ticks.bottom) up to top
// (ticks.top): grid lines across to x + width, the one of 0 darker, and
// each tick's label right of x - 2 in style; unit, when not empty, is
// drawn above the axis.
void drawValueAxis(cairo_t* context, TextPainter& painter, const AxisTicks& ticks, double x,
                   double top, double bottom, double width, const TextStyle& style,
                   const std::string& unit);
