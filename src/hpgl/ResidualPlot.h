#pragma once
// The residuals of a fit in a plot file: magnified in a band at the top of a data plot
// (the data lie in the lower part), or as a series of up to nine residual plots, one
// band per trace.
#include "console/Console.h"
#include "hpgl/PlotContents.h"
#include "hpgl/PlotFile.h"
#include "hpgl/PlotJob.h"
#include "hpgl/PlotSources.h"

namespace vesk {

// The residual scale g (signal per plot unit in the band) for the data scale S and
// m = largest absolute residual / band half-height: S / 2, replaced in turn by S / 4,
// S / 8, ..., S / 128 while they are larger than m; at least m.
double ResidualScale(double signalPerUnit, double largestResidualPerUnit);

// "PW0.2;" with slide text and without pencil bold, else "PW0.1;", with a line end.
void WriteResidualPenWidth(PlotFile& file, const PlotJob& job);

// The residuals of the drawn traces in the band of half-height D = DataHeight div 9 with
// its zero line at FrameTop - D, limited to the band; the scale from the search above,
// or S / extension factor with extension mode A. Sets job.extensionFactor := S / g and
// shows "Extension of the residuals ref.to data :" with the factor (width 5, 2 decimals)
// on the console. Then pen 1, the band's zero line, a scale bar at its left with the
// residual value at the band limits ("-" above, "+" below: a residual is drawn
// zero line - residual / g).
void DrawResidualsBelow(PlotFile& file, PlotJob& job, const PlotGeometry& g, const PlotSources& src,
                        const PlotAxes& axes, Console& console);

// One band of height 2h per drawn trace (h = frame height div 2n), the k-th zero line at
// FrameBottom + h + 2h (k - 1), all at g = resolution / frame height; points are kept in
// the frame. Returns the radius abscissa and the ordinate from 0 at FrameBottom with
// S = g (the frame height stands for the resolution).
PlotAxes DrawResidualSeries(PlotFile& file, PlotJob& job, const PlotGeometry& g, const PlotSources& src);

}  // namespace vesk
