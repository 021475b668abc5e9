#include "hpgl/PlotExtraTexts.h"

#include <cmath>

#include "hpgl/PlotNumbers.h"

namespace vesk {

namespace {

void DrawText(PlotFile& file, const PlotJob& job, const PlotGeometry& g, const GraphLabel& label) {
    // A label placed on a graph of no size keeps the frame's corner.
    const double fx = label.plotWidth > 0 ? static_cast<double>(label.x) * g.frameWidth / label.plotWidth : 0;
    const double fy = label.plotHeight > 0
                          ? static_cast<double>(label.y) * (g.frameTop - g.frameBottom) / label.plotHeight
                          : 0;
    const bool underscore = !label.text.empty() && label.text.front() == '_';
    const int shift = underscore ? -static_cast<int>(std::trunc(0.75 * job.width))
                                 : static_cast<int>(std::trunc(2.5 * job.width));
    const int x = g.frameLeft + static_cast<int>(std::trunc(fx)) + shift;
    const int y = static_cast<int>(std::trunc(fy + g.frameBottom));
    file.Write("PA" + PlotFile::Int(x) + "," + PlotFile::Int(y) + ";");
    std::string line = "LB" + label.text;
    line += PlotFile::kLabelEnd;
    line += ';';
    file.WriteLn(line);
}

}  // namespace

void DrawExtraTexts(PlotFile& file, const PlotJob& job, const PlotGeometry& g, const GraphLabels& labels) {
    file.WriteLn(CharacterSizeLine(0.011 * job.width, 0.018 * job.width));
    if (!labels.vertical.empty()) {
        file.WriteLn("SP1;DI,0,1;");
        for (const GraphLabel& l : labels.vertical) DrawText(file, job, g, l);
        file.WriteLn("DI,1,0");
    }
    for (const GraphLabel& l : labels.horizontal) DrawText(file, job, g, l);
}

}  // namespace vesk
