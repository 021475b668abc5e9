#include "hpgl/PlotFrame.h"

namespace vesk {

void DrawFrame(PlotFile& file, const PlotGeometry& g) {
    const auto i = [](int v) { return PlotFile::Int(v); };
    file.WriteLn("VS4;PW0.5;SP1;");
    file.WriteLn("PA" + i(g.frameLeft) + "," + i(g.frameBottom) + ";PR PD" + i(g.frameRight - g.frameLeft) +
                 ",0;");
    file.WriteLn("PR 0," + i(g.frameTop - g.frameBottom) + ";");
    file.WriteLn("PR" + i(g.frameLeft - g.frameRight) + ",0;");
    file.WriteLn("PR 0," + i(g.frameBottom - g.frameTop) + ";PU;");
}

}  // namespace vesk
