#pragma once
// What the trace plots share: the traces a job draws, the radius axis across the frame,
// the value drawn for a data point, the residual of a point and the signal scale of the
// data (S signal units per plot unit and the offset B).
#include <optional>
#include <vector>

#include "hpgl/PlotJob.h"
#include "hpgl/PlotSources.h"

namespace vesk {

// The store numbers of the traces a job draws: the traces at the working positions
// first, first + step, ..., up to last (positions outside the working sequence are left
// out; a step below 1 counts as 1).
std::vector<int> DrawnTraces(const TraceStore& store, const PlotJob& job);

// Points firstPoint..pointCount of a trace (empty when last < first).
struct UsedPoints {
    int first = 1, last = 0;
};
UsedPoints UsedPointsOf(const Trace& trace);

// The radius axis across the frame.
struct PlotAbscissa {
    double left = 0, span = 1;  // cm
    int frameLeft = 0, frameRight = 0, frameWidth = 0;

    // FrameLeft + trunc((r - left) / span x FrameWidth).
    int X(double radius) const;
    // The radius at plot x = FrameLeft + i.
    double RadiusAt(int i) const { return left + span * i / frameWidth; }
    bool Inside(int x) const { return x >= frameLeft && x <= frameRight; }
};
// The screen graph's radius axis; when it has no extent, the radii of `traces`.
PlotAbscissa PlotAbscissaOf(const PlotSources& src, const PlotGeometry& g, const std::vector<int>& traces);

// Fitting is switched on: at least one iteration.
inline bool FittingOn(const PlotSources& src) { return src.settings.maxIterations >= 1; }

// The value v of point j of trace t:
//   corrected points: signal - TI(j) - RI of the trace (each when eliminated);
//   original points:  signal + the TI offset (minus the mean TI level, TiNoiseLevel);
//   models N and R:   (r - rref) x slope subtracted as well, since the plot variant of
//                     their model has no slope term.
class PointValues {
  public:
    PointValues(const PlotSources& src, const PlotJob& job);
    double operator()(int trace, int point) const;

  private:
    const PlotSources& src_;
    bool corrected_;
    double tiLevel_;
};

// Measured signal minus the fitted curve of the fit's last pass at point j of trace t;
// nothing when the fit has no value there or the point takes no part in the fit.
std::optional<double> PointResidual(const PlotSources& src, int trace, int point);

// The data's signal scale: y = trunc(|v / S + B|), at most FrameTop, with
// S = (maximum - minimum) / DataHeight and B = 8 height + FrameBottom + trunc(8 height) - minimum / S.
struct TracePlotScale {
    double minimum = 0, maximum = 1;
    double signalPerUnit = 1;  // S
    double offset = 0;         // B
    int frameBottom = 0, frameTop = 0;

    // trunc(|v / S + B|), at most FrameTop; nothing for a value that is not finite.
    std::optional<int> PointY(double v) const;
    // round(v / S + B) (halves to even); nothing for a value that is not finite or far
    // outside the plot range.
    std::optional<int> CurveY(double v) const;
    // The plot y of the minimum (the ordinate's base).
    double BaseY() const { return minimum / signalPerUnit + offset; }
};
// The scale of the given extent. A range without extent is taken as 1 signal unit.
TracePlotScale MakeTracePlotScale(double minimum, double maximum, const PlotJob& job, const PlotGeometry& g);

// The extent of the data points of `traces`: the maximum from -1e34 up, the minimum from
// the spread value of the job down (0 keeps 0 in the ordinate); for models N and R the
// maximum raised to 1.4 times the sum of the fitted amplitudes when that is larger.
TracePlotScale DataScaleOf(const PlotSources& src, const PlotJob& job, const PlotGeometry& g,
                           const std::vector<int>& traces);

}  // namespace vesk
