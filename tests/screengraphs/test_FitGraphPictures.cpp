// Properties of the fit graphs' pictures: where the points, curves, residuals and noise
// panels land, in which colours, and what each display option leaves out.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "FitGraphPictureFixture.h"
#include "TraceStoreFixture.h"
#include "common/FitSettings.h"
#include "fitpass/EliminatedNoise.h"
#include "models/ModelEvaluation.h"
#include "models/PrepareTrace.h"
#include "screengraphs/CurvePolyline.h"
#include "screengraphs/TraceColours.h"

namespace vesk::test {
namespace {

// A run whose used radii end before the steep rise at the bottom of the cell, as after
// the near-bottom cut of a real series.
FitGraphRunShape CutShape(ModelKind kind) {
    FitGraphRunShape s;
    s.kind = kind;
    s.points = 180;  // to 7.05 cm
    return s;
}

double Alternating(int t, int j) { return (t + j) % 2 ? 0.004 : -0.004; }

TEST_F(FitGraphPictureTest, PointsStayInsideTheFrame) {
    // Traces reaching beyond the radius range on both sides; no fit yet.
    const TraceStore store =
        StoreOf({LineTrace(5.8, 0.002, 600, 0.1, 1.0), LineTrace(5.8, 0.002, 600, 0.3, 2.0)});
    const ParameterVector p = ParameterVector::ForModel(ModelKind::C);
    const ModelContext context;
    FitGraphData data(store, p, context);
    data.rangeStart = 6.0;
    data.rangeEnd = 6.8;
    Draw(data);
    const PlotLayout& l = Layout();
    const int inside = CountColours(QRect(l.left - 2, 0, l.width + 3, l.maxY + 1), {15, 14});
    EXPECT_GT(inside, 200);
    // A mark on the frame's edge reaches two pixels left of it, no further.
    EXPECT_EQ(CountColours(QRect(0, 0, l.left - 2, l.maxY + 1), {15, 14}), 0);
    // Data only: no curves, no residual band.
    EXPECT_EQ(
        CountColours(QRect(0, 0, l.maxX + 1, Bands().residualRow + Bands().residualHalf + 2), {15, 14, 13}),
        0);
    EXPECT_TRUE(window.hasAxes());
}

struct CurveCase {
    ModelKind kind;
    NoiseChoice noise;
};

class FitCurvesOnData : public FitGraphPictureTest, public ::testing::WithParamInterface<CurveCase> {};

// The signals of trace t less the noise the run's fit eliminated: the points the graph shows.
std::vector<double> CorrectedSignals(const FitGraphRun& run, int t) {
    const Trace& trace = run.store.traces[t];
    std::vector<double> y;
    for (std::size_t j = 1; j <= trace.signal.size(); ++j)
        y.push_back(trace.signal[j] -
                    EliminatedNoiseAt(trace, run.noise, &run.timeIndependentNoise, static_cast<int>(j)));
    return y;
}

TEST_P(FitCurvesOnData, CurvePassesThroughModelMadeData) {
    const CurveCase c = GetParam();
    FitGraphRun run(CutShape(c.kind));
    // Noise of the kinds the fit removes: the graph takes it off the data, and the curve
    // runs through the corrected points.
    const bool ti = c.noise.timeIndependent, ri = c.noise.radiallyIndependent;
    run.AddNoise([ti](int j) { return ti ? 0.03 * std::sin(j / 7.0) : 0.0; },
                 [ri](int t) { return ri ? 0.02 * (t - 3) : 0.0; });
    run.Evaluate(c.noise);
    const int traces = run.store.traceCount;
    for (int t = 1; t <= traces; ++t) {
        FitGraphData data = run.Data();
        data.spread = Only(t, traces);  // one trace: white, curve only (option V)
        Draw(data, Option('V', HasBottomAndSlope(c.kind)));
        const Trace& trace = run.store.traces[t];
        const std::vector<double> r(trace.radius.begin(), trace.radius.end());
        const std::vector<double> y = CorrectedSignals(run, t);
        int n = 0;
        // One pixel: the curve runs through the very pixels of the data; lines between
        // them may round a pixel aside.
        EXPECT_EQ(ShareOnCurve(r, y, White, n), 1.0) << "trace " << t;
        EXPECT_GT(n, 150);
    }

    // A curve of other parameters misses the data: the check above can fail.
    ParameterVector other = run.parameters;
    other.values[kSvedbergSlot] *= 1.1;
    FitGraphData data(run.store, other, run.context);
    data.fit = &run.results;
    data.timeIndependentNoise = &run.timeIndependentNoise;
    data.noise = c.noise;
    data.rangeStart = run.Data().rangeStart;
    data.rangeEnd = run.Data().rangeEnd;
    data.spread = Only(3, traces);
    Draw(data, Option('V', HasBottomAndSlope(c.kind)));
    const Trace& trace = run.store.traces[3];
    int n = 0;
    EXPECT_LT(ShareOnCurve(std::vector<double>(trace.radius.begin(), trace.radius.end()),
                           CorrectedSignals(run, 3), White, n),
              0.8);
}

INSTANTIATE_TEST_SUITE_P(Models, FitCurvesOnData,
                         ::testing::Values(CurveCase{ModelKind::N, {}}, CurveCase{ModelKind::C, {}},
                                           CurveCase{ModelKind::N, {true, true}},
                                           CurveCase{ModelKind::C, {true, false}}));

struct ResidualCase {
    ModelKind kind;
    std::function<double(int, int)> added;  // added to point j of trace t
    double meanResidual;                    // of the added values (data units)
};

class ResidualBandCentre : public FitGraphPictureTest, public ::testing::WithParamInterface<ResidualCase> {};

TEST_P(ResidualBandCentre, MarksLieAboutTheZeroRowByTheMeanResidual) {
    const ResidualCase& c = GetParam();
    FitGraphRunShape shape = CutShape(c.kind);
    shape.traces = 2;  // colours 15 and 14, apart from the band's magenta zero line
    FitGraphRun run(shape);
    run.AddToSignals(c.added);
    run.Evaluate();
    const FitGraphPicture picture = Draw(run.Data());
    ASSERT_GT(picture.residualUnit, 0);
    const FitGraphBands b = Bands();
    // Right of the marker texts, inside the band.
    const int x0 = Layout().left + 200, top = 0, bottom = b.residualRow + b.residualHalf + 1;
    double rowSum = 0;
    int above = 0, below = 0, n = 0;
    for (int y = top; y <= bottom; ++y)
        for (int x = x0; x <= Layout().maxX; ++x)
            if (Is(x, y, 15) || Is(x, y, 14)) {
                rowSum += y;
                ++n;
                above += y < b.residualRow;
                below += y > b.residualRow;
            }
    ASSERT_GT(n, 100);
    // Marks are 3 x 3 blocks about their row: their mean row is the mean of the rounded
    // offsets, within half a pixel of the mean residual in pixels.
    EXPECT_NEAR(rowSum / n, b.residualRow - c.meanResidual / picture.residualUnit, 0.5);
    if (c.meanResidual == 0) {
        EXPECT_GT(above, n / 3);
        EXPECT_GT(below, n / 3);
    }
}

INSTANTIATE_TEST_SUITE_P(Patterns, ResidualBandCentre,
                         ::testing::Values(ResidualCase{ModelKind::C, Alternating, 0.0},
                                           ResidualCase{ModelKind::N, Alternating, 0.0},
                                           ResidualCase{ModelKind::C, [](int, int) { return 0.003; }, 0.003},
                                           ResidualCase{ModelKind::N, [](int, int) { return -0.002; },
                                                        -0.002}));

TEST_F(FitGraphPictureTest, ResidualFarBeyondTheScaleStaysInTheBand) {
    FitGraphRunShape shape = CutShape(ModelKind::C);
    shape.traces = 2;
    FitGraphRun run(shape);
    run.AddToSignals(Alternating);
    const int j = 100;
    run.store.traces[1].signal[j] -= 10;  // a spike far below the data
    run.Evaluate();
    const FitGraphPicture picture = Draw(run.Data());
    const double residual = std::fabs(run.store.traces[1].signal[j] - run.results.fittedCurve[1][j]);
    ASSERT_GT(residual / picture.ordinateScale, 256);
    const FitGraphBands b = Bands();
    // The unit grew to the largest residual, which lands on the band's lower limit.
    EXPECT_NEAR(picture.residualUnit, residual / b.residualHalf, 1e-12 * residual);
    const int x = window.MapX(run.store.traces[1].radius[j]);
    EXPECT_TRUE(Is(x, b.residualRow + b.residualHalf, White));
    // Between the band and the data (the top reserve) nothing of the traces.
    const int dataTop = Layout().maxY - Layout().bottom - Layout().scaleHeight;
    EXPECT_EQ(CountColours(QRect(QPoint(Layout().left, b.residualRow + b.residualHalf + 2),
                                 QPoint(Layout().maxX, dataTop - 3)),
                           {15, 14}),
              0);
}

TEST_F(FitGraphPictureTest, TraceColoursCycleWithTheSkips) {
    std::vector<Trace> traces;
    for (int t = 1; t <= 24; ++t) traces.push_back(LineTrace(6.0, 0.01, 60, t, 0));  // flat at level t
    TraceStore store;
    for (const Trace& t : traces) {
        store.traces.push_back(t);
        store.order.push_back(static_cast<std::uint16_t>(++store.traceCount));
    }
    store.firstTrace = 1;
    store.lastTrace = store.traceCount;
    const ParameterVector p = ParameterVector::ForModel(ModelKind::C);
    const ModelContext context;
    FitGraphData data(store, p, context);
    data.rangeStart = 6.0;
    data.rangeEnd = 6.59;
    const FitGraphPicture all = Draw(data);
    EXPECT_EQ(all.legendPositions.size(), 24u);
    for (int k = 1; k <= 24; ++k)
        EXPECT_TRUE(Is(window.MapX(6.3), window.MapY(k), DisplayedTraceColour(k))) << "trace " << k;
    // The colour follows the rank among the shown traces, not the position.
    data.spread = {3, 0, 2};
    const FitGraphPicture spread = Draw(data);
    EXPECT_EQ(spread.legendPositions, (std::vector<int>{3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23}));
    for (std::size_t k = 1; k <= spread.legendPositions.size(); ++k)
        EXPECT_TRUE(Is(window.MapX(6.3), window.MapY(spread.legendPositions[k - 1]),
                       DisplayedTraceColour(static_cast<int>(k))))
            << "rank " << k;
    EXPECT_EQ(CountColour(QRect(0, window.MapY(4) - 3, Layout().maxX + 1, 7), DisplayedTraceColour(1)), 0);
}

TEST_F(FitGraphPictureTest, TraceWithFewerThanTwoPointsDrawsNoSegmentAndNoResiduals) {
    FitGraphRunShape shape = CutShape(ModelKind::N);
    shape.traces = 3;
    FitGraphRun run(shape);
    run.AddToSignals(Alternating);
    run.store.traces[2].pointCount = 1;
    run.Evaluate();
    const int single = DisplayedTraceColour(2);
    Draw(run.Data(), Option('V', true));
    EXPECT_EQ(CountColour(Picture().rect(), single), 0);
    EXPECT_GT(CountColour(Picture().rect(), DisplayedTraceColour(1)), 100);
    // With points and residuals: its one point, and nothing in the band.
    Draw(run.Data());
    const FitGraphBands b = Bands();
    EXPECT_EQ(CountColour(QRect(0, 0, Layout().maxX + 1, b.residualRow + b.residualHalf + 2), single), 0);
    const int mark = CountColour(Picture().rect(), single);  // one mark of radius 2
    EXPECT_GT(mark, 0);
    EXPECT_LE(mark, 25);
    EXPECT_GT(CountColour(QRect(0, 0, Layout().maxX + 1, b.residualRow + b.residualHalf + 2),
                          DisplayedTraceColour(1)),
              100);

    // The polyline itself: no segment below two points.
    window.ReopenPlotWindow();
    window.ComputeXAxis(0, 1);
    window.ComputeYAxis(0, 1);
    graph.SetColor(White);
    const std::vector<double> x = {0.5, 0.6}, y = {0.5, 0.6};
    EXPECT_EQ(DrawCurvePolyline(window, std::span(x).first(0), std::span(y).first(0)), 0);
    EXPECT_EQ(DrawCurvePolyline(window, std::span(x).first(1), std::span(y).first(1)), 0);
    EXPECT_EQ(CountLit(Picture().rect()), 0);
    EXPECT_EQ(DrawCurvePolyline(window, x, y), 1);
    EXPECT_GT(CountLit(Picture().rect()), 10);
}

TEST_F(FitGraphPictureTest, CurvePointsOutsideThePlotAreNotConnected) {
    const auto fresh = [this] {
        window.ReopenPlotWindow();
        window.ComputeXAxis(0, 1);
        window.ComputeYAxis(0, 1);
        graph.SetColor(White);
    };
    // 20 points from x = 0.05 in steps of 0.045 at y = 0.5: point 1 lies left of the
    // frame, point 5 below it; the last twelve are 9..20.
    std::vector<double> x, y;
    for (int i = 0; i < 20; ++i) {
        x.push_back(i == 0 ? -0.2 : 0.05 + 0.045 * i);
        y.push_back(i == 4 ? -0.3 : 0.5);
    }
    fresh();
    EXPECT_EQ(DrawCurvePolyline(window, x, y), 2 + 14);  // 2..4 and 6..20
    EXPECT_EQ(CountLit(QRect(0, 0, Layout().left, Layout().maxY + 1)), 0);
    EXPECT_EQ(CountLit(QRect(0, Layout().height + 1, Layout().maxX + 1, Layout().maxY - Layout().height)), 0);
    EXPECT_EQ(CountLit(QRect(QPoint(window.MapX(x[3]) + 1, 0), QPoint(window.MapX(x[5]) - 1, Layout().maxY))),
              0);
    // Among the last twelve points, one below the frame is held on its bottom line, and
    // one above the window on row 0.
    y[4] = 0.5;
    y[15] = -0.3;
    y[17] = 3.0;
    fresh();
    EXPECT_EQ(DrawCurvePolyline(window, x, y), 18);
    EXPECT_TRUE(Is(window.MapX(x[15]), Layout().height, White));
    EXPECT_TRUE(Is(window.MapX(x[17]), 0, White));
}

TEST_F(FitGraphPictureTest, OneByOneShowsOneTraceAtATime) {
    FitGraphRunShape shape = CutShape(ModelKind::C);
    shape.traces = 3;
    FitGraphRun run(shape);
    run.AddToSignals(Alternating);
    run.Evaluate();
    FitGraphData data = run.Data();
    data.spread = {1, 0, 2};  // positions 1 and 3: colours 15 and 14
    DisplayFlags flags;
    ApplyDisplayOption('P', false, flags);
    const FitGraphBands b = Bands();
    const QRect band(QPoint(Layout().left + 200, 0),
                     QPoint(Layout().maxX, b.residualRow + b.residualHalf + 1));
    const QRect number(Layout().maxX / 3, b.numberRow, 60, 25);
    const int colours[] = {15, 14};
    int pauses = 0;
    Draw(data, flags, [&] {
        ASSERT_LT(pauses, 2);
        EXPECT_GT(CountColour(band, colours[pauses]), 100) << "pause " << pauses;
        EXPECT_EQ(CountColour(band, colours[1 - pauses]), 0) << "pause " << pauses;
        EXPECT_GT(CountLit(number), 5) << "pause " << pauses;
        ++pauses;
    });
    EXPECT_EQ(pauses, 2);
    // Afterwards every trace's residuals and numbers are gone again; the zero line stays.
    EXPECT_EQ(CountColours(band, {15, 14}), 0);
    EXPECT_EQ(CountLit(number), 0);
    EXPECT_GT(CountColour(band, LightMagenta), 500);
}

TEST_F(FitGraphPictureTest, BandAndNoisePanelsCoverNoCurveOfTheSectorModel) {
    // Data into the rise at the bottom of the cell (a broad one, D = 3e-6 cm^2/s): the
    // curves rise through the top region at the right.
    FitGraphRunShape shape;
    shape.points = 190;
    shape.diffusion = 3e-6;
    FitGraphRun run(shape);
    run.AddToSignals(Alternating);
    run.Evaluate({true, true});
    // Both pictures evaluate the curves again (the picture without the noise choice
    // could not take the pass's curves), so that they draw the same curves.
    for (std::size_t t = 1; t <= run.results.curveSpan.size(); ++t) run.results.curveSpan[t].pass = 0;
    // Without band and panels, over the same curves (the noise found is 0 up to rounding).
    FitGraphData bare = run.Data();
    bare.noise = {};
    DisplayFlags noBand;
    noBand.residualRange = kResidualsSuppressed;
    Draw(bare, noBand);
    const QImage without = Picture().copy();
    const AxisState axis = window.yAxis();
    const FitGraphPicture full = Draw(run.Data());
    ASSERT_DOUBLE_EQ(window.yAxis().range, axis.range);
    ASSERT_DOUBLE_EQ(window.yAxis().start, axis.start);
    EXPECT_LE(full.splitColumn, Layout().maxX - 10) << "the rise should move the panels down";
    int overlays = 0, covered = 0;
    for (int y = 0; y < Picture().height(); ++y)
        for (int x = 0; x < Picture().width(); ++x) {
            if (Picture().pixel(x, y) == without.pixel(x, y)) continue;
            ++overlays;
            covered += (without.pixel(x, y) & 0xFFFFFF) != 0;
        }
    EXPECT_GT(overlays, 1000);
    EXPECT_EQ(covered, 0);
    // Right of the split the zero lines run on the lower rows.
    const FitGraphBands b = Bands();
    const int x = (full.splitColumn + Layout().maxX) / 2;
    EXPECT_TRUE(Is(x, b.lowerResidualRow, LightMagenta));
    EXPECT_TRUE(Is(Layout().left + 10, b.residualRow, LightMagenta));
}

TEST_F(FitGraphPictureTest, DottedZeroLineWithASubtractedReference) {
    FitGraphRun run(CutShape(ModelKind::C));
    run.Evaluate();
    FitGraphData data = run.Data();
    data.referenceSubtracted = true;
    Draw(data);
    const int row = Bands().noiseRow;
    for (int x = Layout().left; x + 3 <= Layout().maxX; x += 4) {
        EXPECT_TRUE(Is(x, row, LightMagenta)) << x;
        for (int d = 1; d <= 3; ++d) EXPECT_FALSE(Is(x + d, row, LightMagenta)) << x + d;
    }
    // Without a reference and without noise elimination there is no zero line.
    Draw(run.Data());
    EXPECT_EQ(CountColour(QRect(0, row, Layout().maxX + 1, 1), LightMagenta), 0);
}

TEST_F(FitGraphPictureTest, NoisePanelsShowTheNoiseAboutItsMeanInsideThePanel) {
    FitGraphRun run(CutShape(ModelKind::C));
    run.AddNoise([](int j) { return 0.05 * std::sin(j / 12.0); }, [](int t) { return 0.01 * ((t * 7) % 5); });
    run.Evaluate({true, true});
    FitGraphData data = run.Data();
    data.spread = Only(1, run.store.traceCount);  // one white trace: cyan and yellow are the panels'
    Draw(data);
    const FitGraphBands b = Bands();
    const QRect panel(QPoint(Layout().left, b.noiseRow - b.noiseHalf),
                      QPoint(Layout().maxX, b.noiseRow + b.noiseHalf));
    const int cyan = CountColour(Picture().rect(), LightCyan), yellow = CountColour(Picture().rect(), Yellow);
    EXPECT_GT(cyan, 100);
    EXPECT_GT(yellow, 100);
    EXPECT_EQ(CountColour(panel, LightCyan), cyan);
    EXPECT_EQ(CountColour(panel, Yellow), yellow);
    // The scan with the largest offset is the highest vertex of the offset polyline.
    const int n = run.store.traceCount;
    int highest = 0, highestRow = 1 << 30;
    double largest = -1e300;
    int largestScan = 0;
    for (int i = 1; i <= n; ++i) {
        const int x = Layout().left + static_cast<int>(double(Layout().width) / n * i + 1e-7);
        for (int y = panel.top(); y <= panel.bottom(); ++y)
            if (Is(std::min(x, Layout().maxX), y, LightCyan)) {
                if (y < highestRow) highestRow = y, highest = i;
                break;
            }
        if (run.store.traces[i].baseline > largest) largest = run.store.traces[i].baseline, largestScan = i;
    }
    EXPECT_EQ(highest, largestScan);
    // The largest TI value is drawn on the highest yellow row.
    int topYellow = panel.bottom();
    for (int y = panel.top(); y <= panel.bottom(); ++y)
        if (CountColour(QRect(panel.left(), y, panel.width(), 1), Yellow) > 0) {
            topYellow = y;
            break;
        }
    int jMax = 1;
    for (int j = 1; j <= run.store.traces[1].pointCount; ++j)
        if (run.timeIndependentNoise[j] > run.timeIndependentNoise[jMax]) jMax = j;
    EXPECT_TRUE(NearColour(window.MapX(run.store.traces[1].radius[jMax]), topYellow, Yellow));
}

TEST_F(FitGraphPictureTest, PartialCurvesOfTheSectorModel) {
    FitGraphRunShape shape = CutShape(ModelKind::N);
    shape.baseLine = 0;
    FitGraphRun run(shape);
    run.Evaluate();
    FitGraphData data = run.Data();
    data.spread = Only(2, run.store.traceCount);
    const FitGraphPicture picture = Draw(data, Option('T', true));
    EXPECT_EQ(picture.residualUnit, 0);  // no residuals with T
    const Trace& trace = run.store.traces[2];
    TraceContext tc{trace.omega2Rel, trace.scanStartTime, trace.radius[1], 2};
    TraceState state;
    PrepareTrace(run.context, run.parameters, tc, state);
    std::vector<double> r, meniscus, bottom, sum;
    for (int j = 1; j <= trace.pointCount; ++j) {
        const ModelResult m = EvaluatePlotValue(run.context, run.parameters, tc, state, trace.radius[j]);
        r.push_back(trace.radius[j]);
        meniscus.push_back(static_cast<double>(m.meniscusPart));
        bottom.push_back(static_cast<double>(m.bottomPart));
        sum.push_back(trace.signal[j]);
    }
    int n = 0;
    EXPECT_EQ(ShareOnCurve(r, meniscus, White, n), 1.0);
    EXPECT_GT(n, 150);
    EXPECT_EQ(ShareOnCurve(r, bottom, White, n), 1.0);
    EXPECT_GT(n, 150);
    EXPECT_EQ(ShareOnCurve(r, sum, White, n), 1.0);
    // Without data points: no 5 x 5 marks, the curves are lines.
    int blocks = 0;
    for (std::size_t i = 0; i < r.size(); i += 10) {
        const int x = window.MapX(r[i]), y = window.MapY(sum[i]);
        blocks += CountColour(QRect(x - 2, y - 2, 5, 5), White) == 25;
    }
    EXPECT_EQ(blocks, 0);

    // Option T of another model: points and curves, no partial curves, no residuals.
    FitGraphRun c(CutShape(ModelKind::C));
    c.Evaluate();
    const FitGraphPicture other = Draw(c.Data(), Option('T', false));
    EXPECT_EQ(other.residualUnit, 0);
    const FitGraphBands b = Bands();
    EXPECT_EQ(CountLit(QRect(0, 0, Layout().maxX + 1, b.residualRow + b.residualHalf + 2)), 0);
}

TEST_F(FitGraphPictureTest, GradientsAloneSetTheOrdinateAndTogetherKeepTheConcentrations) {
    FitGraphRun run(CutShape(ModelKind::C));
    run.Evaluate();
    FitGraphData data = run.Data();
    data.spread = Only(2, run.store.traceCount);
    Draw(data, Option('C', false));
    const Trace& trace = run.store.traces[2];
    TraceContext tc{trace.omega2Rel, trace.scanStartTime, trace.radius[1], 2};
    TraceState state;
    PrepareTrace(run.context, run.parameters, tc, state);
    std::vector<double> r, g;
    double lowest = 1e300;
    for (int j = 1; j <= trace.pointCount; ++j) {
        r.push_back(trace.radius[j]);
        g.push_back(
            static_cast<double>(EvaluateGradient(run.context, run.parameters, tc, state, trace.radius[j])));
        lowest = std::min(lowest, g.back());
    }
    int n = 0;
    EXPECT_EQ(ShareOnCurve(r, g, White, n), 1.0);
    EXPECT_GT(n, 100);
    EXPECT_DOUBLE_EQ(window.yAxis().start, lowest);
    // No data points and no residuals with C.
    EXPECT_EQ(CountLit(QRect(0, 0, Layout().maxX + 1, Bands().residualRow + Bands().residualHalf + 2)), 0);

    // Option G: both curves; the ordinate shown is that of the data.
    Draw(data, Option('G', false));
    double lowestSignal = 1e300;
    for (int j = 1; j <= trace.pointCount; ++j) lowestSignal = std::min(lowestSignal, trace.signal[j]);
    EXPECT_DOUBLE_EQ(window.yAxis().start, lowestSignal);
    EXPECT_EQ(ShareOnCurve(r, std::vector<double>(trace.signal.begin(), trace.signal.end()), White, n), 1.0);
}

TEST_F(FitGraphPictureTest, AxisTitlesNameTheSignalByTheRunsOptics) {
    FitGraphRun run(CutShape(ModelKind::C));
    run.Evaluate();
    FitSettings settings;
    window.UseSettings(&settings);
    struct Case {
        ScanKind scanKind;
        char option;
        const char* ordinate;
    };
    for (const Case& c : {Case{ScanKind::NewAbsorbance, 'V', "signal [OD]"},
                          Case{ScanKind::OldAbsorbance, 'C', "dc/dr [OD/cm]"},
                          Case{ScanKind::Interference, 'V', "signal [fringes]"},
                          Case{ScanKind::Interference, 'G', "signal [fringes]"},
                          Case{ScanKind::Interference, 'C', "dc/dr [fringes/cm]"}}) {
        settings.scanKind = c.scanKind;
        Draw(run.Data(), Option(c.option, false));
        EXPECT_EQ(window.xTitle(), "radius [cm]");
        EXPECT_EQ(window.yTitle(), c.ordinate) << static_cast<int>(c.scanKind) << " " << c.option;
    }
    window.UseSettings(nullptr);
}

TEST_F(FitGraphPictureTest, LegendKeepsBelowTheBandThePanelsAndTheHelpLine) {
    FitGraphRun run(CutShape(ModelKind::C));
    run.AddNoise([](int j) { return 0.05 * std::sin(j / 12.0); }, [](int t) { return 0.01 * t; });
    run.Evaluate({true, true});
    const FitGraphPicture picture = Draw(run.Data());
    const FitGraphBands b = Bands();
    EXPECT_GT(picture.legendTop, b.noiseRow + b.noiseHalf);
    EXPECT_GE(picture.legendTop, picture.helpRow + 2 * Layout().textLineHeight);
    EXPECT_EQ(FitGraphViewSetup(picture).legendTop, picture.legendTop);
}

TEST_F(FitGraphPictureTest, ViewSetupOfTheGraph) {
    FitGraphRun run(CutShape(ModelKind::C));
    run.Evaluate();
    FitGraphData data = run.Data();
    data.spread = {2, 1, 2};
    const GraphViewSetup setup = FitGraphViewSetup(Draw(data));
    EXPECT_EQ(setup.mode, ViewMode::J);
    EXPECT_EQ(setup.legendPositions, (std::vector<int>{2, 4}));
    EXPECT_GT(setup.helpRow, 0);
    EXPECT_LT(setup.helpRow, Layout().height);
}

}  // namespace
}  // namespace vesk::test
