#pragma once
// Where the ticks and labels of the two axes lie in the window: the enumeration shared
// by the drawing and by the choice of the label decimals.
#include <vector>

#include "screengraphs/AxisState.h"

namespace vesk {

struct AxisTick {
    long long index = 0;  // j
    double position = 0;  // abscissa: x pixel (real); ordinate: height above the window's bottom row
    double value = 0;
};

// Every abscissa tick j = 0, 1, ... at L + offset + j x pixelsPerStep while it lies
// inside the window (T(x) <= maxX).
std::vector<AxisTick> XTicks(const AxisState& axis, const PlotLayout& layout);

// The labelled abscissa ticks (j = 0, stride, 2 stride, ...) while the tick's position
// minus (maxX / 200 + 19) is left of maxX: the ticks whose labels count for the decimals.
std::vector<AxisTick> XLabelTicks(const AxisState& axis, const PlotLayout& layout);

// Rows of the ordinate ticks: from the first tick at or above the frame's bottom line
// upwards while inside the window, then, when the ordinate starts below zero, from zero
// downwards while at or above the bottom line. position is T(B + distance).
std::vector<AxisTick> YTicks(const AxisState& axis, const PlotLayout& layout);

// Ordinate labels above zero: ticks j = 0, stride, 2 stride, ... at heights
// T(distance + Bl), from the first not below R(66 sy), while inside the window and the
// value is below 100000.
std::vector<AxisTick> YLabelTicksUp(const AxisState& axis, const PlotLayout& layout);

// Ordinate labels below zero (only when the range reaches below zero): ticks
// j = stride, 2 stride, ... downwards from zero (negative values) while the height is
// above 61 pixels; those above the window are left out.
std::vector<AxisTick> YLabelTicksDown(const AxisState& axis, const PlotLayout& layout);

}  // namespace vesk
