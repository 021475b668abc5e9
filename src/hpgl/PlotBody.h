#pragma once
// The plot body: the contents of the job's kind, then question by question the extra
// texts, the frame, the ticks, numbers and legends of both axes.
#include "console/ConsoleDialogue.h"
#include "hpgl/PlotContents.h"
#include "hpgl/PlotFile.h"
#include "hpgl/PlotJob.h"
#include "hpgl/PlotSources.h"

namespace vesk {

// Draws the contents of job.kind and then the frame, ticks, numbers, legends and extra
// texts with their questions; for two-file distribution plots also the second file
// (closing the first; `file` is then the second file). Residual-only plots: the series
// was drawn before and its axes are passed in `drawnContents`; no contents are drawn
// then. Returns the axes of the (last) picture.
PlotAxes DrawPlotBody(PlotFile& file, PlotJob& job, const PlotGeometry& g, const PlotSources& src,
                      ConsoleDialogue& ask, const PlotAxes* drawnContents = nullptr);

// Steps after the contents: the extra texts, the frame, "SD6,3;" or "SD6,4;" (none with
// pencil bold), the abscissa ticks with numbers and legend, the ordinate ticks with
// numbers and legend, and for a second ordinate its ticks and numbers (secondLow: its
// value at FrameBottom).
void DrawFrameAndAxes(PlotFile& file, const PlotJob& job, const PlotGeometry& g, const PlotSources& src,
                      ConsoleDialogue& ask, const PlotAxes& axes, double secondLow = 0);

}  // namespace vesk
