#pragma once
// The fitted model curves of a data plot, sampled along the plot's x axis with a step
// that follows the steepness of the curve: the first pass draws the model value of each
// trace over its data, the second pass the radial gradient dc/dr on its own scale.
#include <functional>
#include <optional>
#include <vector>

#include "hpgl/PlotFile.h"
#include "hpgl/PlotJob.h"
#include "hpgl/PlotSources.h"
#include "hpgl/TracePlotData.h"

namespace vesk {

// The next sample step from the previous one and the change of y over it (plot units):
// 27 while the change is at most 25, 9 above 25, 3 above 50, (previous + 2) div 3 above
// 100 (at least 1).
int NextCurveStep(int previousStep, int change);

// Where a curve starts and when it may stop.
struct CurveLimits {
    int firstI = 0;  // plot x - FrameLeft of the trace's first point in use
    int lastI = 0;   // plot x - FrameLeft of its last point in use
    int lastY = 0;   // plot y of that point: past it, a curve that drops below it ends
};

// A curve value at a radius; nothing where the model gives none.
using CurveFunction = std::function<std::optional<double>(double radius)>;

// Samples `curve` at plot x = FrameLeft + i for i = firstI, firstI + step, ... (the last
// sample at FrameWidth), y = round(value / S + B). Samples below FrameBottom or above
// FrameTop are not drawn; the first drawn sample is "PA" x "," y ";PD;", the following
// ones "PD" x "," y ";", each with a line end; then "PU;". Sampling ends at the frame's
// right edge, or once past lastI when y is below lastY. Returns the samples drawn.
int DrawSampledCurve(PlotFile& file, const PlotGeometry& g, const PlotAbscissa& abscissa,
                     const TracePlotScale& scale, const CurveLimits& limits, const CurveFunction& curve);

// First pass: for each trace the next pen and its model curve (the plot variant of the
// model at the fitted parameters).
void DrawFitCurves(PlotFile& file, const PlotJob& job, const PlotGeometry& g, const PlotSources& src,
                   const PlotAbscissa& abscissa, const TracePlotScale& scale, const std::vector<int>& traces);

// Second pass: for each trace the next pen and the model's radial gradient, with
// S = (largest gradient at the traces' points) / DataHeight and B = 8 height + FrameBottom
// + trunc(8 height). Nothing is drawn when the gradient has no positive maximum.
void DrawGradientCurves(PlotFile& file, const PlotJob& job, const PlotGeometry& g, const PlotSources& src,
                        const PlotAbscissa& abscissa, const std::vector<int>& traces);

}  // namespace vesk
