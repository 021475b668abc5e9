#pragma once
// Tick marks of the plot body: the spacing of the abscissa by the decade rule, the step
// of the ordinate, and the tick strokes on the frame edges.
#include <vector>

#include "hpgl/PlotContents.h"
#include "hpgl/PlotFile.h"
#include "hpgl/PlotJob.h"

namespace vesk {

// The abscissa ticks over an axis of `span` starting at `left`: ticks every
// decade = 10^exponent, `intervals` = trunc(|span| / decade) of them across the axis
// (at least four), a label on every `labelEvery`-th tick (at most nine labels), the
// first tick at the first multiple firstIndex x decade at or after `left`.
// A span that is zero or not finite gives intervals = 0 (no ticks).
struct AbscissaTickSpacing {
    int exponent = 0;
    double decade = 1;
    int intervals = 0;
    int labelEvery = 1;
    long long firstIndex = 0;
};
AbscissaTickSpacing ComputeAbscissaTicks(double left, double span);

// One abscissa tick: its plot x, its value as index x decade, and whether it is labelled.
struct AbscissaTick {
    int x = 0;
    long long index = 0;
    bool labelled = false;
};
// The ticks from the first one while x does not exceed FrameRight + 2.
std::vector<AbscissaTick> AbscissaTickPositions(const PlotGeometry& g, const PlotAxes& axes,
                                                const AbscissaTickSpacing& spacing);

// The ordinate step: the smallest of 1, 2, 5 x 10^exponent that puts at most ten steps
// over the signal range of DataHeight (signalPerUnit x DataHeight), every tick labelled.
// The labels are written with `decimals` = min(max(0, -exponent), 4) decimals after
// multiplying the value by `factor` = 10^(max(0, -exponent) - decimals), so no label needs
// more than four digits after the point. A range that is zero or not finite gives step 0.
struct OrdinateScale {
    int mantissa = 1;  // 1, 2 or 5
    int exponent = 0;
    double step = 0;
    int decimals = 0;
    double factor = 1;
};
OrdinateScale ComputeOrdinateScale(double signalPerUnit, int dataHeight);

// One ordinate tick: its plot y and its value as index x step.
struct OrdinateTick {
    int y = 0;
    long long index = 0;
};
// The ticks on the mapping value -> baseY + round((value - low) / signalPerUnit): from
// the zero (or the first multiple of the step at or above FrameBottom) upwards up to
// `topLimit`; with a negative lowest value also downwards from the zero while y > 550
// and y > FrameBottom - 50. Upward ticks come first, then the downward ones.
std::vector<OrdinateTick> OrdinateTickPositions(const PlotGeometry& g, double low, int baseY,
                                                double signalPerUnit, bool negativeLowest,
                                                const OrdinateScale& scale, int topLimit);

// The top of the ordinate ticks: FrameTop, less the residual band when residuals are
// drawn below the data.
int OrdinateTopLimit(const PlotJob& job, const PlotGeometry& g);

// The abscissa ticks downwards from FrameBottom, "SP1;", and the inward ticks of the top
// edge (x up to FrameRight).
void DrawAbscissaTicks(PlotFile& file, const PlotGeometry& g, const std::vector<AbscissaTick>& ticks);
// The ordinate ticks to the left of FrameLeft; in a picture of two curves also inward on
// the right edge; ending with "SP1;".
void DrawOrdinateTicks(PlotFile& file, const PlotGeometry& g, const std::vector<OrdinateTick>& ticks,
                       bool inwardOnRight);
// The ticks of a second ordinate, outwards from FrameRight.
void DrawSecondOrdinateTicks(PlotFile& file, const PlotGeometry& g, const std::vector<OrdinateTick>& ticks);

}  // namespace vesk
