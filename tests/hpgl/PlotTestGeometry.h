#pragma once
// The geometry of a 20 x 16 cm plot without offsets and with TextScale 1.25, whose round
// numbers keep the expected instructions of the drawing tests readable.
#include "hpgl/PlotJob.h"

namespace vesk::test {

inline PlotGeometry Plot20x16Geometry() {
    PlotGeometry g;
    g.frameLeft = 1500, g.frameRight = 7800, g.frameBottom = 1500, g.frameTop = 6400;
    g.frameWidth = 6300, g.plotHeight = 6400, g.textScale = 1.25, g.labelHeight = 116;
    g.radiusLabelY = 1205, g.digitStep = 210, g.dotStep = 130, g.tickLength = 60;
    g.dataHeight = 4580, g.dataBaseLine = 1628;
    return g;
}

}  // namespace vesk::test
