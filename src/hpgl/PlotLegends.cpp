#include "hpgl/PlotLegends.h"

#include <cmath>

#include "hpgl/PlotNumbers.h"

namespace vesk {

namespace {

constexpr int kOverstrike[4][2] = {{0, 0}, {6, 0}, {0, 6}, {6, 6}};

std::string Label(int x, int y, const std::string& text) {
    std::string line = "PA" + PlotFile::Int(x) + "," + PlotFile::Int(y) + ";LB" + text;
    line += PlotFile::kLabelEnd;
    return line;
}

int CharacterAdvance(const PlotJob& job) { return static_cast<int>(std::trunc(13 * job.width)); }

// Where a text of `length` characters starts so that it is centred on `middle`.
int CentredStart(int middle, std::size_t length, const PlotJob& job) {
    return middle - static_cast<int>(std::trunc(static_cast<double>(length / 2) * 13 * job.width));
}

}  // namespace

std::string DefaultAbscissaLegend(const PlotJob& job) {
    switch (job.kind) {
        case PlotKind::RiNoise:
            return "data sets";
        case PlotKind::Distribution:
            return "Sedimentation coefficient";
        default:
            return "radius [cm]";
    }
}

std::string DefaultOrdinateLegend(const PlotJob& job, const PlotSources& src) {
    switch (job.kind) {
        case PlotKind::ResidualOnly:
            return " residuals(OD)";
        case PlotKind::Distribution:
            return job.distributionPlot.scanRange ? "g(s)x1E-13" : "g*(s)x1E-13";
        default:
            return src.settings.signalType == 'P' ? "fringes" : "absorbance";
    }
}

void EditLegend(Console& console, std::string& text) {
    console.WriteLn("Change text or acknowledge with \"Enter\"");
    console.EditLine(text);
}

std::string LegendSizeLine(const PlotJob& job, const PlotGeometry& g) {
    return CharacterSizeLine(0.025 * job.width, 0.03 * g.textScale * job.height);
}

void DrawAbscissaLegend(PlotFile& file, const PlotJob& job, const PlotGeometry& g, const std::string& text) {
    int x = CentredStart(g.frameLeft + g.frameWidth / 2, text.size(), job);
    const int y = g.frameBottom - static_cast<int>(std::trunc(40 * job.height * g.textScale));
    for (char c : text) {
        const std::string one(1, c);
        if (job.pencilBold) {
            for (const auto& d : kOverstrike) file.WriteLn(Label(x + d[0], y + d[1], one));
        } else {
            file.WriteLn(Label(x, y, one));
        }
        x += CharacterAdvance(job);
    }
    file.WriteLn("PU;");
}

void DrawOrdinateLegend(PlotFile& file, const PlotJob& job, const PlotGeometry& g, const std::string& text,
                        int x) {
    if (!text.empty()) {
        const int y = CentredStart(g.frameBottom + (g.frameTop - g.frameBottom) / 2, text.size(), job);
        if (job.pencilBold) {
            bool first = true;
            for (const auto& d : kOverstrike) {
                file.WriteLn((first ? "DI,0,1;" : "") + Label(x + d[0], y + d[1], text));
                first = false;
            }
        } else {
            file.WriteLn("DI,0,1;" + Label(x, y, text));
        }
        file.WriteLn("DI,1,0;");
    }
    file.WriteLn("PU;");
}

}  // namespace vesk
