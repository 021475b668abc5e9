#pragma once
// The frame of a plot: drawn counter-clockwise from the lower left corner in relative
// moves, at pen speed 4 with a 0.5 mm pen.
#include "hpgl/PlotFile.h"
#include "hpgl/PlotJob.h"

namespace vesk {

void DrawFrame(PlotFile& file, const PlotGeometry& g);

}  // namespace vesk
