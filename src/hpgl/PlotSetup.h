#pragma once
// The set-up dialogue of a plot job: the files to draw, pencil and device, appending to
// the previous plot file or beginning a new one, offsets, directory, file name, size and
// rotation. It opens the plot file, writes its header and computes the geometry.
#include "hpgl/PlotFile.h"
#include "hpgl/PlotJob.h"
#include "hpgl/PlotSources.h"

namespace vesk {

class ConsoleDialogue;

// First and last data file and the step between drawn files, for data and residual-only
// plots. firstLoaded and lastLoaded bound the answers and are the defaults. Residual-only
// plots take a step that draws at most nine files.
void AskPlotFileRange(PlotJob& job, int firstLoaded, int lastLoaded, ConsoleDialogue& ask);

// The whole set-up. On return `file` is open (created, or reopened to append the plot
// after the previous one) and holds the header up to "VS1;". A file that cannot be
// created asks again from the offsets.
PlotGeometry RunPlotSetup(PlotJob& job, PlotFile& file, const PlotSources& src, ConsoleDialogue& ask);

}  // namespace vesk
