#include "hpgl/PlotBody.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "hpgl/DistributionPlot.h"
#include "hpgl/NoisePlot.h"
#include "hpgl/PlotExtraTexts.h"
#include "hpgl/PlotFrame.h"
#include "hpgl/PlotLegends.h"
#include "hpgl/PlotNumbers.h"
#include "hpgl/PlotTicks.h"
#include "hpgl/TracePlot.h"

namespace vesk {

namespace {

// Y and Enter draw the item, N skips it; other keys ask again.
bool AskDraw(ConsoleDialogue& ask, std::string_view prompt, int colour = White) {
    return ask.AskKey(prompt, colour, {{"Y\r", 'Y'}, {"N", 'N'}}) == 'Y';
}

bool HasExtraTexts(const PlotSources& src) {
    return src.labels != nullptr && (!src.labels->vertical.empty() || !src.labels->horizontal.empty());
}

// The ordinate of residual-only plots when their series' axes are not given: 0 at
// FrameBottom, the resolution over the frame height.
PlotAxes ResidualOnlyAxes(const PlotJob& job, const PlotGeometry& g, const PlotSources& src) {
    PlotAxes a;
    a.abscissaLeft = src.radiusLeft;
    a.abscissaSpan = src.radiusSpan;
    a.ordinateBaseY = g.frameBottom;
    a.signalPerUnit = job.residualResolution / std::max(g.frameTop - g.frameBottom, 1);
    return a;
}

}  // namespace

void DrawFrameAndAxes(PlotFile& file, const PlotJob& job, const PlotGeometry& g, const PlotSources& src,
                      ConsoleDialogue& ask, const PlotAxes& axes, double secondLow) {
    Console& console = ask.console();
    if (HasExtraTexts(src)) {
        if (AskDraw(ask, "Write additional text on plot    (Y/N) : ", LightMagenta))
            DrawExtraTexts(file, job, g, *src.labels);
        console.TextColor(White);
    }
    if (AskDraw(ask, "Draw frame                       (Y/N) : ")) DrawFrame(file, g);
    if (!job.pencilBold) file.Write(job.slideText ? "SD6,4;" : "SD6,3;");

    const double w = job.width, h = job.height, f = g.textScale;
    if (AskDraw(ask, "Draw tickse to the abcissa       (Y/N) : ")) {
        const AbscissaTickSpacing spacing = ComputeAbscissaTicks(axes.abscissaLeft, axes.abscissaSpan);
        const std::vector<AbscissaTick> ticks = AbscissaTickPositions(g, axes, spacing);
        DrawAbscissaTicks(file, g, ticks);
        if (AskDraw(ask, "Write the radius values          (Y/N) : ")) {
            file.WriteLn(CharacterSizeLine(0.02 * w, 0.03 * f * h));
            DrawAbscissaNumbers(file, g, ticks, spacing);
        }
    }
    if (AskDraw(ask, "Write legend under abcissa       (Y/N) : ")) {
        file.WriteLn(LegendSizeLine(job, g));
        std::string legend = DefaultAbscissaLegend(job);
        EditLegend(console, legend);
        DrawAbscissaLegend(file, job, g, legend);
        console.WriteLn();
    }

    int legendX = g.frameLeft - static_cast<int>(std::lround(12.5 * w));
    bool numbersWritten = false;
    const int topLimit = OrdinateTopLimit(job, g);
    if (AskDraw(ask, "Draw tickse to the ordinate      (Y/N) : ")) {
        const OrdinateScale scale = ComputeOrdinateScale(axes.signalPerUnit, g.dataHeight);
        file.WriteLn("SP1;");
        const std::vector<OrdinateTick> ticks =
            OrdinateTickPositions(g, axes.ordinateLow, axes.ordinateBaseY, axes.signalPerUnit,
                                  axes.negativeLowest, scale, topLimit);
        DrawOrdinateTicks(file, g, ticks, axes.twoCurvesInOnePicture);
        if (AskDraw(ask, "Write absorbance(fringes) values (Y/N) : ")) {
            file.WriteLn(job.kind == PlotKind::ResidualOnly ? CharacterSizeLine(0.018 * w, 0.027 * f * h)
                                                            : CharacterSizeLine(0.02 * w, 0.03 * f * h));
            legendX = DrawOrdinateNumbers(file, g, ticks, scale);
            numbersWritten = true;
        }
    }
    if (AskDraw(ask, "Write legend beside the ordinate (Y/N) : ")) {
        file.WriteLn(LegendSizeLine(job, g));
        std::string legend = DefaultOrdinateLegend(job, src);
        EditLegend(console, legend);
        DrawOrdinateLegend(file, job, g, legend, legendX);
        console.WriteLn();
    }

    if (job.kind == PlotKind::Distribution && axes.secondOrdinate && numbersWritten) {
        const OrdinateScale scale = ComputeOrdinateScale(axes.secondSignalPerUnit, g.dataHeight);
        const std::vector<OrdinateTick> ticks = OrdinateTickPositions(
            g, secondLow, g.frameBottom, axes.secondSignalPerUnit, secondLow < 0, scale, topLimit);
        file.WriteLn("PW1;SP2;");
        DrawSecondOrdinateTicks(file, g, ticks);
        DrawSecondOrdinateNumbers(file, g, ticks, scale);
        file.WriteLn("PW0.3;SP1;");
    }
}

PlotAxes DrawPlotBody(PlotFile& file, PlotJob& job, const PlotGeometry& g, const PlotSources& src,
                      ConsoleDialogue& ask, const PlotAxes* drawnContents) {
    PlotAxes axes;
    double secondLow = 0;
    if (drawnContents != nullptr) {
        axes = *drawnContents;
    } else {
        switch (job.kind) {
            case PlotKind::Data:
                axes = DrawDataContents(file, job, g, src, ask);
                break;
            case PlotKind::TiNoise:
                file.WriteLn("SP1;");
                axes = DrawTiNoiseContents(file, job, g, src);
                break;
            case PlotKind::RiNoise:
                file.WriteLn("SP1;");
                axes = DrawRiNoiseContents(file, job, g, src);
                break;
            case PlotKind::Distribution: {
                const DistributionContents contents = DrawDistributionContents(file, job, g, src, ask);
                axes = contents.axes;
                secondLow = contents.secondLow;
                break;
            }
            case PlotKind::ResidualOnly:
                axes = ResidualOnlyAxes(job, g, src);
                break;
        }
    }
    DrawFrameAndAxes(file, job, g, src, ask, axes, secondLow);

    const DistributionPlotState& state = job.distributionPlot;
    if (job.kind == PlotKind::Distribution && state.scanRange && !state.onePicture && !state.secondFile) {
        const DistributionContents second = StartSecondDistributionFile(file, job, g, src, ask.console());
        DrawFrameAndAxes(file, job, g, src, ask, second.axes, second.secondLow);
        return second.axes;
    }
    return axes;
}

}  // namespace vesk
