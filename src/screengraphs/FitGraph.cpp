#include "screengraphs/FitGraph.h"

#include <QPoint>
#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "console/Console.h"
#include "console/CrtColorTable.h"
#include "formats/FormatInteger.h"
#include "graph/Graph.h"
#include "parallel/ParallelFor.h"
#include "screengraphs/AxisTitles.h"
#include "screengraphs/ColumnOccupancy.h"
#include "screengraphs/CurvePolyline.h"
#include "screengraphs/FitGraphBands.h"
#include "screengraphs/FitGraphScale.h"
#include "screengraphs/NoisePanels.h"
#include "screengraphs/PlotWindow.h"
#include "screengraphs/PointMarks.h"
#include "screengraphs/ResidualBand.h"
#include "screengraphs/ResidualMarkColour.h"
#include "screengraphs/ResidualZoom.h"
#include "screengraphs/SavedStrips.h"
#include "screengraphs/ShownTraces.h"

namespace vesk {

namespace {

constexpr int kMarkRadius = 2;
constexpr int kMarkSpacing = 6;
constexpr int kOneByOneMs = 1000;
// A curve evaluated again takes a point on every 16th column first; the columns between
// get points where the straight line would stray from the curve.
constexpr int kCurveColumnStride = 16;

// What this graph draws, from the flags and the data.
struct Passes {
    bool fitted = false, sector = false;
    bool concentration = false, points = false, curves = false, partial = false, gradients = false;
    bool band = false, oneByOne = false, noisePanels = false;
};

Passes PassesOf(const FitGraphData& data, const DisplayFlags& flags) {
    Passes s;
    s.fitted = data.HasFit();
    s.sector = HasBottomAndSlope(data.parameters.kind);
    s.concentration = flags.ConcentrationPass();
    s.points = s.concentration && flags.DataPointsWanted();
    s.curves = s.fitted && s.concentration;
    s.partial = s.curves && s.sector && flags.showPartialCurves && flags.partialModelCurves;
    s.gradients = s.fitted && flags.GradientPass();
    s.band = s.curves && flags.ResidualBand();
    s.oneByOne = s.curves && flags.slowOneByOne;
    s.noisePanels = s.curves && (data.noise.timeIndependent || data.noise.radiallyIndependent ||
                                 data.referenceSubtracted);
    return s;
}

class FitGraphPainter {
  public:
    FitGraphPainter(PlotWindow& window, const FitGraphData& data, const Passes& passes)
        : window_(window),
          g_(window.graph()),
          data_(data),
          s_(passes),
          layout_(window.layout()),
          bands_(FitGraphBandsOf(window.layout())),
          occupancy_(window.layout().left, window.layout().maxX) {}

    FitGraphPicture Draw(const FitGraphPause& pause);

  private:
    void SetAbscissa();
    void SetConcentrationOrdinate();
    void MapConcentrationRows();
    void DrawPoints();
    void DrawCurves(std::vector<double> ShownTrace::*values,
                    const std::vector<std::vector<int>>* rows = nullptr);
    void DrawGradients();
    void DrawNoisePanels();
    double LargestResidual() const;
    void DrawResidualFrame(double unit);
    void DrawBand(double unit);
    void DrawOneByOne(double unit, const FitGraphPause& pause);
    void UseColour(int colour) {
        g_.SetColor(colour);
        g_.SetFillStyle(1, colour);
    }
    double MeanWorkingBaseline() const;

    PlotWindow& window_;
    Graph& g_;
    const FitGraphData& data_;
    Passes s_;
    const PlotLayout& layout_;
    FitGraphBands bands_;
    ColumnOccupancy occupancy_;
    std::vector<ShownTrace> shown_;
    // The rows of every shown trace's points and fitted curve on the concentration
    // ordinate (PlotWindow::MapY), mapped side by side before the drawing.
    std::vector<std::vector<int>> signalRows_, curveRows_;
    double concentrationMin_ = 0, concentrationMax_ = 1;
    int split_ = 0;
};

void FitGraphPainter::SetAbscissa() {
    if (data_.rangeEnd > data_.rangeStart) {
        window_.ComputeXAxis(data_.rangeStart, data_.rangeEnd - data_.rangeStart);
        return;
    }
    ValueExtent radii;
    for (const ShownTrace& t : shown_)
        for (double r : t.radius) radii.Take(r);
    window_.ComputeXAxis(radii.any ? radii.min : 0.0, radii.any ? radii.max - radii.min : 1.0);
}

double FitGraphPainter::MeanWorkingBaseline() const {
    const TraceStore& store = data_.store;
    double sum = 0;
    int n = 0;
    for (int p = store.firstTrace; p <= store.lastTrace && p <= store.order.count(); ++p) {
        const int t = store.order[p];
        if (t < 1 || t > store.traces.count()) continue;
        sum += store.traces[t].baseline;
        ++n;
    }
    return n > 0 ? sum / n : 0.0;
}

void FitGraphPainter::SetConcentrationOrdinate() {
    ValueExtent signal;
    for (const ShownTrace& t : shown_) {
        for (double v : t.signal) signal.Take(v);
        // The partial curves lie a base line below the data; they are kept in view.
        if (s_.partial) {
            for (double v : t.meniscusPart) signal.Take(v);
            for (double v : t.bottomPart) signal.Take(v);
        }
    }
    concentrationMin_ = signal.any ? signal.min : 0.0;
    concentrationMax_ = signal.any ? signal.max : 1.0;
    if (s_.fitted && s_.sector) {
        // Points shown less their radially independent noise reach no mean offset above it.
        const double offsets = data_.noise.radiallyIndependent ? 0.0 : MeanWorkingBaseline();
        const double plateau = FittedPlateau(data_.parameters, offsets);
        const int limit = s_.noisePanels ? bands_.plateauLimitWithPanels : bands_.plateauLimit;
        concentrationMax_ = LimitedOrdinateMaximum(concentrationMin_, std::max(concentrationMax_, plateau),
                                                   plateau, layout_, limit);
    }
    window_.ComputeYAxis(concentrationMin_, concentrationMax_);
}

void FitGraphPainter::MapConcentrationRows() {
    signalRows_.assign(shown_.size(), {});
    curveRows_.assign(shown_.size(), {});
    ParallelFor(static_cast<int>(shown_.size()), PassThreadCount(0), [&](int k) {
        const std::size_t i = static_cast<std::size_t>(k - 1);
        ShownTrace& t = shown_[i];
        std::vector<int>& signal = signalRows_[i];
        signal.resize(t.signal.size());
        for (std::size_t j = 0; j < t.signal.size(); ++j)
            signal[j] = std::clamp(window_.MapY(t.signal[j]), 0, layout_.maxY);
        if (!t.curvePoints.empty() && t.curvePoints.size() == t.curve.size())
            RefineCurveSamples(window_, t.radius, t.column, t.curvePoints, t.curve,
                               [&](std::span<const int> points) { return CurveValuesAt(data_, t, points); });
        std::vector<int>& curve = curveRows_[i];
        const auto mapCurve = [&] {
            curve.resize(t.curve.size());
            for (std::size_t j = 0; j < t.curve.size(); ++j) curve[j] = window_.MapY(t.curve[j]);
        };
        mapCurve();
        if (t.curvePoints.empty() || t.curvePoints.size() != t.curve.size()) return;
        // A curve evaluated at some points only: where one of its runs ends between two of
        // them (below the frame or off the plot), the points between are evaluated too.
        const std::vector<int> ends =
            CurveRunEndPoints(window_, t.radius, t.column, t.curvePoints, t.curve, curve);
        if (ends.empty()) return;
        AddCurvePoints(data_, t, ends);
        mapCurve();
    });
}

void FitGraphPainter::DrawPoints() {
    // The marks of every trace are placed side by side (each trace thinned on its own),
    // then drawn trace after trace.
    const int count = static_cast<int>(shown_.size());
    std::vector<std::vector<QPoint>> marks(shown_.size());
    std::vector<ColumnOccupancy> covered(static_cast<std::size_t>(ParallelWorkers(count, PassThreadCount(0))),
                                         ColumnOccupancy(layout_.left, layout_.maxX));
    ParallelForWorkers(count, PassThreadCount(0), [&](int k, int worker) {
        const std::size_t n = static_cast<std::size_t>(k - 1);
        const ShownTrace& t = shown_[n];
        const std::vector<int>& rows = signalRows_[n];
        ColumnOccupancy& occupancy = covered[static_cast<std::size_t>(worker)];
        PointMarks placed(window_, kMarkRadius, kMarkSpacing, layout_.left, 0);
        for (std::size_t i = 0; i < t.radius.size(); ++i) {
            if (!std::isfinite(t.radius[i]) || !std::isfinite(t.signal[i])) continue;
            const int x = t.column[i];
            const int y = rows[i];
            if (!placed.PlaceAtPixel(x, y)) continue;
            marks[n].emplace_back(x, y);
            for (int dx = -kMarkRadius; dx <= kMarkRadius; ++dx)
                occupancy.Cover(x + dx, y - kMarkRadius, y + kMarkRadius);
        }
    });
    for (const ColumnOccupancy& c : covered) occupancy_.Take(c);
    for (std::size_t k = 0; k < shown_.size(); ++k) {
        UseColour(shown_[k].colour);
        if (!marks[k].empty()) g_.FillEllipses(marks[k], kMarkRadius, kMarkRadius);
    }
}

void FitGraphPainter::DrawCurves(std::vector<double> ShownTrace::*values,
                                 const std::vector<std::vector<int>>* rows) {
    // The pixels of every trace's curve are found side by side, then drawn trace after
    // trace.
    const int count = static_cast<int>(shown_.size());
    std::vector<CurveRuns> runs(shown_.size());
    std::vector<char> drawn(shown_.size(), 0);
    std::vector<ColumnOccupancy> covered(static_cast<std::size_t>(ParallelWorkers(count, PassThreadCount(0))),
                                         ColumnOccupancy(layout_.left, layout_.maxX));
    ParallelForWorkers(count, PassThreadCount(0), [&](int item, int worker) {
        const std::size_t k = static_cast<std::size_t>(item - 1);
        const ShownTrace& t = shown_[k];
        const std::vector<double>& v = t.*values;
        // A curve evaluated at some points only is drawn through those.
        const bool sampled = values == &ShownTrace::curve && !t.curvePoints.empty();
        if (v.size() != (sampled ? t.curvePoints.size() : t.radius.size())) return;
        drawn[k] = 1;
        ColumnOccupancy* occupancy = &covered[static_cast<std::size_t>(worker)];
        const std::span<const int> drawnRows =
            rows ? std::span<const int>((*rows)[k]) : std::span<const int>();
        if (!sampled) {
            runs[k] = CurvePolylineRuns(window_, t.radius, v, occupancy, t.column, drawnRows);
            return;
        }
        std::vector<double> x;
        std::vector<int> columns;
        x.reserve(t.curvePoints.size());
        columns.reserve(t.curvePoints.size());
        for (int i : t.curvePoints) {
            x.push_back(t.radius[static_cast<std::size_t>(i)]);
            columns.push_back(t.column[static_cast<std::size_t>(i)]);
        }
        runs[k] = CurvePolylineRuns(window_, x, v, occupancy, columns, drawnRows);
    });
    for (const ColumnOccupancy& c : covered) occupancy_.Take(c);
    for (std::size_t k = 0; k < shown_.size(); ++k) {
        if (!drawn[k]) continue;
        UseColour(shown_[k].colour);
        DrawCurveRuns(g_, runs[k]);
    }
}

void FitGraphPainter::DrawGradients() {
    ValueExtent extent;
    for (const ShownTrace& t : shown_)
        for (double v : t.gradient) extent.Take(v);
    const double lo = extent.any ? extent.min : 0.0;
    double hi = extent.any ? extent.max : 1.0;
    if (s_.sector && (s_.band || s_.oneByOne || s_.noisePanels))
        hi = LimitedOrdinateMaximum(lo, hi, hi, layout_,
                                    s_.noisePanels ? bands_.plateauLimitWithPanels : bands_.plateauLimit);
    window_.ComputeYAxis(lo, hi);
    DrawCurves(&ShownTrace::gradient);
    // Drawn together with the concentration, the ordinate shown stays the concentration's.
    if (s_.concentration) window_.ComputeYAxis(concentrationMin_, concentrationMax_);
}

void FitGraphPainter::DrawNoisePanels() {
    const double k = window_.yAxis().unitsPerPixel;
    DrawNoiseZeroLine(window_, bands_, split_);
    if (data_.noise.radiallyIndependent) DrawBaselineOffsets(window_, bands_, data_.store, k, split_);
    if (data_.noise.timeIndependent && data_.timeIndependentNoise)
        DrawTiNoise(window_, bands_, data_.store, *data_.timeIndependentNoise, k, split_);
}

double FitGraphPainter::LargestResidual() const {
    double m = 0;
    for (const ShownTrace& t : shown_) {
        if (t.radius.size() < 2) continue;
        for (double r : t.residual)
            if (std::isfinite(r)) m = std::max(m, std::fabs(r));
    }
    return m;
}

void FitGraphPainter::DrawResidualFrame(double unit) {
    double lastRadius = -1e300;
    for (const ShownTrace& t : shown_)
        if (!t.radius.empty()) lastRadius = std::max(lastRadius, t.radius.back());
    const int lastColumn =
        lastRadius > -1e300 ? std::clamp(window_.MapX(lastRadius), layout_.left, layout_.maxX) : layout_.maxX;
    DrawResidualZeroLines(window_, bands_, lastColumn, split_);
    DrawResidualZoom(window_, bands_, window_.yAxis().unitsPerPixel, unit);
}

void FitGraphPainter::DrawBand(double unit) {
    DrawResidualFrame(unit);
    // The marks of every trace are placed side by side, then drawn trace after trace.
    std::vector<std::vector<QPoint>> marks(shown_.size());
    ParallelFor(static_cast<int>(shown_.size()), PassThreadCount(0), [&](int k) {
        const std::size_t i = static_cast<std::size_t>(k - 1);
        marks[i] = ResidualMarkCentres(window_, bands_, shown_[i], unit, split_);
    });
    for (std::size_t i = 0; i < shown_.size(); ++i) {
        UseColour(ResidualMarkColour(shown_[i].colour));
        if (!marks[i].empty()) g_.FillEllipses(marks[i], kResidualMarkRadius, kResidualMarkRadius);
    }
    // The marker texts stay readable over the marks.
    DrawResidualZoom(window_, bands_, window_.yAxis().unitsPerPixel, unit);
}

void FitGraphPainter::DrawOneByOne(double unit, const FitGraphPause& pause) {
    if (!s_.band) DrawResidualFrame(unit);
    // What lies under the residuals and the file number is put back after each trace,
    // so that erasing one trace never takes pixels of the curves or the band with it.
    window_.SetLabelSize(false);
    const int numberBottom = bands_.numberRow + std::max(layout_.textLineHeight, g_.TextHeight("0")) + 1;
    std::vector<std::pair<QRect, ImageBuffer>> saved;
    saved.push_back(
        {QRect(QPoint(0, 0),
               QPoint(layout_.maxX, std::max(numberBottom, bands_.residualRow + bands_.residualHalf + 1))),
         {}});
    if (split_ <= layout_.maxX)
        saved.push_back({QRect(QPoint(0, bands_.lowerResidualRow - bands_.residualHalf - 1),
                               QPoint(layout_.maxX, std::min(bands_.bottomLimit + 1, layout_.maxY))),
                         {}});
    for (auto& [rect, buffer] : saved) SaveRect(g_, rect, buffer);
    for (const ShownTrace& t : shown_) {
        UseColour(ResidualMarkColour(t.colour));
        DrawResidualMarks(window_, bands_, t, unit, split_);
        g_.SetColor(White);
        g_.OutTextXY(layout_.maxX / 3, bands_.numberRow, FormatInteger(t.trace));
        if (pause)
            pause();
        else
            window_.console().Delay(kOneByOneMs);
        for (const auto& [rect, buffer] : saved)
            if (!buffer.empty()) g_.PutImage(rect.left(), rect.top(), buffer, 0);
    }
}

FitGraphPicture FitGraphPainter::Draw(const FitGraphPause& pause) {
    FitGraphPicture picture;
    picture.legendPositions = DisplayedPositions(data_.store, data_.spread);
    picture.helpRow = bands_.numberRow;
    shown_ = CollectShownPoints(data_, picture.legendPositions);
    SetAbscissa();
    // Every drawing below maps the same radii: their columns are computed once.
    ParallelFor(static_cast<int>(shown_.size()), PassThreadCount(0), [&](int k) {
        ShownTrace& t = shown_[static_cast<std::size_t>(k - 1)];
        t.column.resize(t.radius.size());
        for (std::size_t i = 0; i < t.radius.size(); ++i) t.column[i] = window_.MapX(t.radius[i]);
    });
    // A fitted curve evaluated again is evaluated only at the points its polyline needs.
    ShownTraceNeeds needs{s_.curves, s_.partial, s_.gradients, s_.band || s_.oneByOne};
    needs.firstColumn = layout_.left;
    needs.lastColumn = layout_.maxX;
    needs.columnStride = kCurveColumnStride;
    AddShownCurves(data_, needs, shown_);
    if (s_.concentration || !s_.gradients) SetConcentrationOrdinate();
    if (s_.points || s_.curves) MapConcentrationRows();
    if (s_.points) DrawPoints();
    if (s_.curves) DrawCurves(&ShownTrace::curve, &curveRows_);
    if (s_.partial) {
        DrawCurves(&ShownTrace::meniscusPart);
        DrawCurves(&ShownTrace::bottomPart);
    }
    if (s_.gradients) DrawGradients();
    picture.ordinateScale = window_.yAxis().unitsPerPixel;

    split_ = layout_.maxX + 1;
    if (s_.sector && (s_.band || s_.oneByOne || s_.noisePanels))
        split_ = PanelSplitColumn(occupancy_, bands_.TopRegionEnd(s_.noisePanels),
                                  bands_.LowerRegionStart(s_.noisePanels), bands_.bottomLimit + 1);
    picture.splitColumn = split_;

    if (s_.noisePanels) DrawNoisePanels();
    if (s_.band || s_.oneByOne) {
        const double unit = ResidualUnit(picture.ordinateScale, LargestResidual(), bands_.residualHalf);
        picture.residualUnit = unit;
        if (s_.band) DrawBand(unit);
        if (s_.oneByOne) DrawOneByOne(unit, pause);
    }
    const std::string unit = window_.SignalUnit();
    window_.SetAxisTitles(RadiusAxisTitle(), s_.gradients && !s_.concentration ? GradientAxisTitle(unit)
                                                                               : SignalAxisTitle(unit));
    const int helpLines = 2 * std::max(layout_.textLineHeight, 1);
    picture.legendTop = std::max(bands_.TopRegionEnd(s_.noisePanels), picture.helpRow + helpLines) + 2;
    g_.SetColor(White);
    return picture;
}

}  // namespace

FitGraphPicture DrawFitGraph(PlotWindow& window, const FitGraphData& data, const DisplayFlags& flags,
                             const FitGraphPause& pause) {
    const Passes passes = PassesOf(data, flags);
    const bool noiseEliminated = data.noise.timeIndependent || data.noise.radiallyIndependent;
    window.ReopenPlotWindow(TopReserveFor(data.parameters.kind, noiseEliminated));
    FitGraphPainter painter(window, data, passes);
    return painter.Draw(pause);
}

GraphViewSetup FitGraphViewSetup(const FitGraphPicture& picture) {
    GraphViewSetup setup;
    setup.mode = ViewMode::J;
    setup.helpRow = picture.helpRow;
    setup.legendPositions = picture.legendPositions;
    setup.legendTop = picture.legendTop;
    return setup;
}

}  // namespace vesk
