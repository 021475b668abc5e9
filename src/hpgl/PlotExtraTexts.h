#pragma once
// The texts the user typed onto the screen graph, placed on the plot at the same
// relative position: the vertical ones upwards, then the horizontal ones.
#include "hpgl/PlotFile.h"
#include "hpgl/PlotJob.h"
#include "screengraphs/GraphLabels.h"

namespace vesk {

// "SI" 0.011 W "," 0.018 W; the vertical texts between "SP1;DI,0,1;" and "DI,1,0", then
// the horizontal texts. A text starts at FrameLeft + trunc(x FrameWidth / plot width)
// + trunc(2.5 W) (- trunc(0.75 W) for a text beginning with '_') and
// y = trunc(y (FrameTop - FrameBottom) / plot height + FrameBottom).
void DrawExtraTexts(PlotFile& file, const PlotJob& job, const PlotGeometry& g, const GraphLabels& labels);

}  // namespace vesk
