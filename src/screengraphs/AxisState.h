#pragma once
// The tick state of one axis of a screen graph: the data range, the tick step chosen
// from it, where the first tick lies, which ticks carry labels and how many decimals the
// labels show. Computed for every graph from its data range before the frame is drawn.
#include "screengraphs/PlotLayout.h"

namespace vesk {

// The tick step of a range r > 0: the largest power of ten (from 10^k above the range
// downwards, dividing at least once) that gives at least five whole steps, the number of
// those steps, and the label stride (every stride-th tick is labelled; the smallest k
// with count < 10 k). The abscissa compares the truncated range with the powers of ten
// while looking for the first one above the range, the ordinate the range itself.
struct TickSteps {
    double step = 1.0;
    int count = 0;
    int stride = 1;
};
TickSteps ChooseTickStep(double range, bool truncateRange);

struct AxisState {
    // Abscissa: the start value x0 and the range dx = end - start (negative for a
    // reversed axis). Ordinate: the minimum and ymax - ymin.
    double start = 0.0;
    double range = 1.0;
    double step = 1.0;
    int stepCount = 0;
    int labelStride = 1;
    double pixelsPerStep = 0.0;
    // Abscissa: pixels from the frame's left edge L to tick 0, whose value is
    // firstTickIndex x step; tick j has the value (firstTickIndex +- j) x step.
    // Ordinate: pixels from the frame's bottom line up to the value 0 (negative when the
    // range lies above zero); tick j has the value j x step, firstTickIndex is 0.
    double firstTickOffset = 0.0;
    long long firstTickIndex = 0;
    int decimals = 1;
    double labelFactor = 10.0;  // 10^decimals
    // Ordinate only: ky, data units per pixel, and oy = B - ymin / ky, so that
    // py(y) = maxY - T(y / ky + oy).
    double unitsPerPixel = 1.0;
    double originOffset = 0.0;

    bool reversed() const { return range < 0; }
    // Value of tick j.
    double TickValue(long long j) const;
    // firstTickOffset + j x pixelsPerStep.
    double TickDistance(long long j) const {
        return firstTickOffset + static_cast<double>(j) * pixelsPerStep;
    }
};

// The abscissa from x0 over dx. A zero or non-finite range is taken as 1 (an axis must
// have extent), a non-finite start as 0.
AxisState ComputeXAxis(double x0, double dx, const PlotLayout& layout);

// The ordinate from ymin to ymax. A range that is empty, reversed or not finite is
// widened to ymin - 0.5 .. ymin + 0.5, so that flat data lie in the middle of the plot.
AxisState ComputeYAxis(double ymin, double ymax, const PlotLayout& layout);

}  // namespace vesk
