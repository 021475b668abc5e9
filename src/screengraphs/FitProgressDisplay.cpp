#include "screengraphs/FitProgressDisplay.h"

#include <QPoint>
#include <algorithm>
#include <cmath>
#include <vector>

#include "console/CrtColorTable.h"
#include "fitpass/ProgressItems.h"
#include "fitpass/TraceColour.h"
#include "formats/FormatInteger.h"
#include "formats/FormatScientific.h"
#include "graph/Graph.h"
#include "screengraphs/AxisTitles.h"
#include "screengraphs/PlotWindow.h"
#include "screengraphs/ResidualMarkColour.h"

namespace vesk {

namespace {

int WorkingCount(const TraceStore& store) {
    return store.lastTrace >= store.firstTrace ? store.lastTrace - store.firstTrace + 1 : 0;
}

ProgressTextItem Valued(const std::string& label, double value, int colour) {
    return {label + FormatSci11(value), colour};
}

}  // namespace

FitProgressDisplay::FitProgressDisplay(PlotWindow& window, const TraceStore& store, FitProgressSetup setup)
    : window_(window), store_(store), setup_(setup) {}

std::vector<ProgressTextGroup> FitProgressDisplay::Groups() const {
    ProgressTextGroup head = {
        {"files: " + FormatInteger(WorkingCount(store_)), White},
        {"iteration: " + FormatInteger(iteration_), Yellow},
        {"next: " + FormatInteger(iteration_ + 1), Yellow},
        {"residuals \xB1" + FormatSci11(unitsPerPixel_ * std::max(zeroRow_ - panel_.top(), 1)), LightMagenta},
    };
    return {head, parameters_, status_};
}

void FitProgressDisplay::LayOutTexts() {
    Graph& g = window_.graph();
    const PlotLayout& p = window_.layout();
    window_.SetLabelSize(false);
    const int lineHeight = std::max(p.textLineHeight, g.TextHeight("g\xD6") + 1);
    ProgressTextBox box;
    box.left = p.left + p.RoundX(10);
    box.right = p.maxX - p.RoundX(10);
    box.top = p.RoundY(4);
    box.lineHeight = lineHeight;
    box.gap = 2 * std::max(g.TextWidth(" "), 1);
    const ProgressTextLines lines =
        LayOutProgressTexts(Groups(), box, [&g](const std::string& s) { return g.TextWidth(s); });
    texts_ = lines.texts;
    // The panel starts below the texts, but not above the ordinate's scaling height.
    const int axisTop = p.maxY - p.bottom - p.scaleHeight;
    const int top = std::min(std::max(axisTop, lines.bottom + p.RoundY(6)), p.height - 3);
    panel_ = QRect(QPoint(p.left + 1, top), QPoint(p.maxX - 1, p.height - 1));
}

double FitProgressDisplay::LargestResidual(const TracePassResults& results) const {
    double m = 0;
    for (int position = store_.firstTrace; position <= store_.lastTrace; ++position) {
        if (position < 1 || position > store_.order.count()) continue;
        const int t = store_.order[position];
        if (t < 1 || t > store_.traces.count() || t > results.fittedCurve.count()) continue;
        const Trace& trace = store_.traces[t];
        const OneBased<double>& fitted = results.fittedCurve[t];
        const std::size_t last = std::min<Index>({trace.pointCount, trace.signal.count(), fitted.count()});
        for (std::size_t j = std::max<std::size_t>(trace.firstPoint, 1); j <= last; ++j) {
            const double r = trace.signal[j] - fitted[j];
            if (std::isfinite(r)) m = std::max(m, std::fabs(r));
        }
    }
    return m;
}

void FitProgressDisplay::SetScale(const TracePassResults* results) {
    const PlotLayout& p = window_.layout();
    const int half = std::max((panel_.bottom() - panel_.top()) / 2, 1);
    zeroRow_ = panel_.top() + half;
    const double largest = results ? LargestResidual(*results) : 0.0;
    unitsPerPixel_ = largest > 0 ? largest / half : 1.0;
    // The window's ordinate: value 0 on the zero row, unitsPerPixel_ per pixel.
    const double ymin = -((p.maxY - zeroRow_) - p.bottom) * unitsPerPixel_;
    window_.ComputeYAxis(ymin, ymin + p.scaleHeight * unitsPerPixel_);
}

void FitProgressDisplay::DrawResiduals(const TracePassResults* results) {
    Graph& g = window_.graph();
    g.SetColor(LightMagenta);
    g.Line(panel_.left(), zeroRow_, panel_.right() + 1, zeroRow_);  // Line leaves out its end point
    if (!results) return;
    std::vector<QPoint> marks;  // of one trace
    for (int position = store_.firstTrace; position <= store_.lastTrace; ++position) {
        if (position < 1 || position > store_.order.count()) continue;
        const int t = store_.order[position];
        if (t < 1 || t > store_.traces.count() || t > results->fittedCurve.count()) continue;
        const Trace& trace = store_.traces[t];
        const OneBased<double>& fitted = results->fittedCurve[static_cast<std::size_t>(t)];
        const std::size_t last =
            std::min<Index>({trace.pointCount, trace.signal.count(), trace.radius.count(), fitted.count()});
        const int colour = ResidualMarkColour(TraceDrawingColour(position));
        g.SetColor(colour);
        g.SetFillStyle(1, colour);
        int lastX = -1, lastY = -1;
        marks.clear();
        for (std::size_t j = std::max<std::size_t>(trace.firstPoint, 1); j <= last; ++j) {
            const double r = trace.signal[j] - fitted[j];
            if (!std::isfinite(r)) continue;
            const int x = window_.MapX(trace.radius[j]);
            if (x < panel_.left() || x > panel_.right()) continue;
            // The whole mark stays inside the panel.
            const int y =
                std::clamp(zeroRow_ - static_cast<int>(std::lround(r / unitsPerPixel_)),
                           panel_.top() + kResidualMarkRadius, panel_.bottom() - kResidualMarkRadius);
            if (x == lastX && y == lastY) continue;
            marks.emplace_back(x, y);
            lastX = x;
            lastY = y;
        }
        if (!marks.empty()) g.FillEllipses(marks, kResidualMarkRadius, kResidualMarkRadius);
    }
}

void FitProgressDisplay::Redraw(const TracePassResults* results) {
    Graph& g = window_.graph();
    const PlotLayout& p = window_.layout();
    // The window shows the new picture once it is drawn, without the erased frame first.
    g.ClearRectangle(QRect(QPoint(p.left + 1, 1), QPoint(p.maxX - 1, p.height - 1)));
    // The residual scale is one of the texts, and the texts decide where the panel
    // starts: lay out, scale, and lay out again until the panel stays where it is (the
    // scale's text has a fixed width, so the second layout normally confirms the first).
    LayOutTexts();
    for (int attempt = 0; attempt < 3; ++attempt) {
        SetScale(results);
        const QRect before = panel_;
        LayOutTexts();
        if (panel_ == before) break;
    }
    DrawResiduals(results);
    WritePlacedTexts(g, texts_, false);
    g.SetColor(White);
}

void FitProgressDisplay::Begin() {
    window_.OpenPlotWindow(TopReserve::Residuals);
    if (setup_.rangeEnd > setup_.rangeStart)
        window_.ComputeXAxis(setup_.rangeStart, setup_.rangeEnd - setup_.rangeStart);
    else
        window_.ComputeXAxis(0, 1);
    window_.SetAxisTitles(RadiusAxisTitle(), ResidualAxisTitle(window_.SignalUnit()));
    iteration_ = 0;
    parameters_.clear();
    status_.clear();
    Redraw(nullptr);
}

void FitProgressDisplay::ShowPass(const PassDisplay& pass) {
    iteration_ = pass.iterationsDone;
    Redraw(&pass.results);
}

void FitProgressDisplay::ShowIteration(const FitProgress& progress) {
    const FitState& state = progress.state;
    iteration_ = state.iterationCount;
    parameters_.clear();
    for (const ProgressItem& item :
         ProgressItems(setup_.model, setup_.components, state.parameters, setup_.omega2First))
        parameters_.push_back(Valued(item.label, item.value, White));
    const ProgressStatus s = ProgressStatusOf(state);
    status_ = {
        Valued("SSR:", s.ssr, LightCyan),
        Valued("dSSR:", s.ssrDecrease, LightCyan),
        Valued("SSref*1e-7:", s.scaledSsRef, LightCyan),
        Valued("m-limit:", s.stepLimit, LightCyan),
        Valued("m:", s.stepMeasure, LightCyan),
        Valued("d:", s.damping, LightCyan),
    };
    Redraw(&progress.results);
}

GraphViewSetup FitProgressDisplay::ViewSetup() const {
    GraphViewSetup setup;
    setup.mode = ViewMode::J;
    setup.helpRow = panel_.top() + 2;
    if (store_.firstTrace == 1)
        for (int position = 1; position <= store_.lastTrace; ++position)
            setup.legendPositions.push_back(position);
    return setup;
}

}  // namespace vesk
