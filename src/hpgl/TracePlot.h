#pragma once
// The contents of a data plot: the traces' points as symbols or lines, then the fitted
// model curves, and the gradient curves of the second pass when the screen graph shows
// them, with the questions of the point radius, filling and the fit curves.
#include "console/ConsoleDialogue.h"
#include "hpgl/PlotContents.h"
#include "hpgl/PlotFile.h"
#include "hpgl/PlotJob.h"
#include "hpgl/PlotSources.h"
#include "hpgl/TracePlotData.h"

namespace vesk {

// Asks "Radius of data point    " (job.pointRadius changes), for common symbols
// "Fill circuits         (Y/N) :  ", writes the symbol size and the points of every drawn
// trace, then, with corrected points and fitting switched on, asks
// "Draw fit curves       (Y/N) :  " and draws them; the second pass follows when
// src.secondCurvePass is set and fitting is switched on. Returns the radius abscissa and
// the data's signal scale.
PlotAxes DrawDataContents(PlotFile& file, PlotJob& job, const PlotGeometry& g, const PlotSources& src,
                          ConsoleDialogue& ask);

// The points of the drawn traces, one pen per trace (no questions): common circles
// (filled or not) when pointRadius is above 9, one polyline per trace when it is at most
// 9, or the six shapes of different symbols. Points outside the frame's x range are left
// out.
void DrawTracePoints(PlotFile& file, const PlotJob& job, const PlotSources& src, const PlotAbscissa& abscissa,
                     const TracePlotScale& scale, const std::vector<int>& traces, bool filled);

// The axes the plot body reads for a data plot.
PlotAxes DataPlotAxes(const PlotAbscissa& abscissa, const TracePlotScale& scale);

}  // namespace vesk
