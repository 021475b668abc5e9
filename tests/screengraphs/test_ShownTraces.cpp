// The curves a fit graph draws: those of the fit's last pass when the graph shows the
// parameters, the noise choice and the points of that pass and the fit variant's value
// is the plot variant's; otherwise the model evaluated again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "FitGraphRun.h"
#include "screengraphs/CurvePolyline.h"
#include "screengraphs/ShownTraces.h"

namespace vesk::test {
namespace {

std::vector<ShownTrace> Shown(const FitGraphRun& run) {
    std::vector<int> positions(run.store.traceCount);
    std::iota(positions.begin(), positions.end(), 1);
    return CollectShownTraces(run.Data(), positions, {true, false, false, true});
}

// Marks the pass's curves (+0.5) so that a graph drawing them can be told from one that
// evaluated the model.
void MarkPassCurves(FitGraphRun& run) {
    for (std::size_t t = 1; t <= run.results.fittedCurve.size(); ++t)
        for (std::size_t j = 1; j <= run.results.fittedCurve[t].size(); ++j)
            run.results.fittedCurve[t][j] += 0.5;
}

struct Case {
    std::string name;
    ModelKind kind;
    double diffusion;
    NoiseChoice passNoise;
    std::function<void(FitGraphRun&)> afterPass;  // what changes between pass and graph
    bool reused;
};

TEST(ShownTraces, DrawTheLastPassCurvesOnlyWhereTheyAreThePlotCurves) {
    const auto nothing = [](FitGraphRun&) {};
    const std::vector<Case> cases = {
        {"N as fitted", ModelKind::N, 6e-7, {}, nothing, true},
        {"N with TI and RI noise", ModelKind::N, 6e-7, {true, true}, nothing, true},
        {"C as fitted", ModelKind::C, 6e-7, {}, nothing, true},
        {"amplitude changed by 1e-12",
         ModelKind::N,
         6e-7,
         {},
         [](FitGraphRun& r) { r.parameters.values[kAmplitudeSlot] *= 1 + 1e-12; },
         false},
        {"noise choice changed",
         ModelKind::N,
         6e-7,
         {true, false},
         [](FitGraphRun& r) { r.noise = {}; },
         false},
        {"points added after the pass",
         ModelKind::N,
         6e-7,
         {},
         [](FitGraphRun& r) {
             for (std::size_t t = 1; t <= r.results.curveSpan.size(); ++t)
                 r.results.curveSpan[t].lastPoint -= 5;
         },
         false},
        // epsilon 5.2e-5: the fit variant of N raises it to 1e-4, the plot variant keeps it.
        {"N with epsilon below the fit floor", ModelKind::N, 1e-8, {}, nothing, false},
        // Model C floors both variants at 5e-5: the same values.
        {"C with epsilon below the floor", ModelKind::C, 5e-9, {}, nothing, true},
    };
    for (const Case& c : cases) {
        FitGraphRunShape shape;
        shape.kind = c.kind;
        shape.diffusion = c.diffusion;
        FitGraphRun run(shape);
        run.AddNoise([](int j) { return 0.001 * std::sin(j); }, [](int t) { return 0.01 * t; });
        run.Evaluate(c.passNoise);
        MarkPassCurves(run);
        c.afterPass(run);
        const std::vector<ShownTrace> shown = Shown(run);
        // The model's plot curves, evaluated again (the pass's record made stale).
        for (std::size_t t = 1; t <= run.results.curveSpan.size(); ++t) run.results.curveSpan[t].pass = 0;
        const std::vector<ShownTrace> computed = Shown(run);
        ASSERT_EQ(shown.size(), run.store.traceCount) << c.name;
        for (const ShownTrace& s : shown) {
            ASSERT_EQ(s.curve.size(), s.radius.size()) << c.name;
            const auto& fitted = run.results.fittedCurve[static_cast<std::size_t>(s.trace)];
            // Marked values show up exactly when the pass's curves are drawn (less the
            // noise the pass eliminated).
            const bool marked =
                s.curve[10] == fitted[static_cast<std::size_t>(s.firstPoint) + 10] - s.noise[10];
            EXPECT_EQ(marked, c.reused) << c.name << ", trace " << s.trace;
            // Drawn or evaluated, the curves agree to rounding (signals of order 1; 1e-13
            // leaves room for the few roundings by which the two sums differ).
            const std::vector<double>& again = computed[static_cast<std::size_t>(s.rank - 1)].curve;
            for (std::size_t i = 0; i < s.curve.size(); ++i)
                EXPECT_NEAR(s.curve[i] - (marked ? 0.5 : 0.0), again[i], 1e-13) << c.name << ", point " << i;
        }
    }
}

// After a fit that eliminated TI and RI noise the points are shown less that noise and
// the curves without it, drawn from the pass or evaluated again: on data made of the
// model plus noise, points and curves both lie on the model's own values.
TEST(ShownTraces, PointsAndCurvesStandOnTheNoiseCorrectedFooting) {
    for (const NoiseChoice choice :
         {NoiseChoice{true, true}, NoiseChoice{true, false}, NoiseChoice{false, true}}) {
        FitGraphRun run;
        std::vector<std::vector<double>> model(run.store.traceCount + 1u);
        for (int t = 1; t <= run.store.traceCount; ++t)
            model[static_cast<std::size_t>(t)] = run.ModelValues(t);
        // Only the eliminated kinds are added, so that the corrected points are the model's.
        run.AddNoise([&](int j) { return choice.timeIndependent ? 0.02 * std::sin(j) : 0.0; },
                     [&](int t) { return choice.radiallyIndependent ? 0.03 * t : 0.0; });
        run.Evaluate(choice);
        const std::string name = std::string("TI ") + (choice.timeIndependent ? "on" : "off") + ", RI " +
                                 (choice.radiallyIndependent ? "on" : "off");
        for (const bool fromPass : {true, false}) {
            if (!fromPass)
                for (std::size_t t = 1; t <= run.results.curveSpan.size(); ++t)
                    run.results.curveSpan[t].pass = 0;
            for (const ShownTrace& s : Shown(run)) {
                ASSERT_EQ(s.curve.size(), s.radius.size()) << name;
                ASSERT_EQ(s.residual.size(), s.radius.size()) << name;
                const std::vector<double>& m = model[static_cast<std::size_t>(s.trace)];
                // Signals of order 1 and noise of at most 0.2: the elimination leaves the
                // points exact to rounding, 1e-10 is far below the noise added.
                for (std::size_t i = 0; i < s.radius.size(); ++i) {
                    const std::size_t j = static_cast<std::size_t>(s.firstPoint) + i - 1;
                    EXPECT_NEAR(s.signal[i], m[j], 1e-10) << name << ", trace " << s.trace << ", point " << i;
                    EXPECT_NEAR(s.curve[i], m[j], 1e-10) << name << ", trace " << s.trace << ", point " << i
                                                         << (fromPass ? " (pass)" : " (evaluated)");
                    EXPECT_NEAR(s.residual[i], s.signal[i] - s.curve[i], 1e-10) << name;
                }
            }
        }
    }
}

// A curve evaluated again where the graph knows its columns is evaluated at the points
// CurveSamplePoints names, and there to the same values as at every point; the curves of
// the last pass keep every point. Neither depends on the number of threads.
TEST(ShownTraces, CurvesEvaluatedAgainTakeTheSampledPointsOnAnyNumberOfThreads) {
    FitGraphRunShape shape;
    shape.traces = 9;
    shape.points = 1500;
    shape.radialStep = (7.19 - shape.firstRadius) / (shape.points - 1);
    FitGraphRun run(shape);
    run.Evaluate();
    // 1500 points on columns 55..1023 at about 1.5 points per column.
    const auto columnOf = [&](double r) {
        return 55 + static_cast<int>((r - shape.firstRadius) / 1.3 * 968);
    };
    std::vector<int> positions(run.store.traceCount);
    std::iota(positions.begin(), positions.end(), 1);
    const auto shownOn = [&](int threads, bool columns) {
        std::vector<ShownTrace> shown = CollectShownPoints(run.Data(), positions, threads);
        if (columns)
            for (ShownTrace& s : shown)
                for (double r : s.radius) s.column.push_back(columnOf(r));
        ShownTraceNeeds needs{true, false, false, true};
        needs.threads = threads;
        if (columns) {
            needs.firstColumn = 55;
            needs.lastColumn = 1023;
        }
        AddShownCurves(run.Data(), needs, shown);
        return shown;
    };
    // The last pass's curves: every point, with or without columns.
    for (const ShownTrace& s : shownOn(3, true)) {
        EXPECT_TRUE(s.curvePoints.empty()) << "trace " << s.trace;
        EXPECT_EQ(s.curve.size(), s.radius.size()) << "trace " << s.trace;
    }
    run.parameters.values[kAmplitudeSlot] *= 1 + 1e-12;
    const std::vector<ShownTrace> every = shownOn(1, false);
    const std::vector<ShownTrace> sampled = shownOn(1, true);
    ASSERT_EQ(sampled.size(), every.size());
    for (std::size_t k = 0; k < sampled.size(); ++k) {
        const ShownTrace& s = sampled[k];
        EXPECT_EQ(s.curvePoints, CurveSamplePoints(s.radius, s.column, 55, 1023)) << "trace " << s.trace;
        ASSERT_EQ(s.curve.size(), s.curvePoints.size()) << "trace " << s.trace;
        EXPECT_LT(s.curve.size(), s.radius.size() * 3 / 4) << "trace " << s.trace;
        for (std::size_t j = 0; j < s.curve.size(); ++j)
            EXPECT_EQ(s.curve[j], every[k].curve[static_cast<std::size_t>(s.curvePoints[j])])
                << "trace " << s.trace << ", sample " << j;
        EXPECT_EQ(s.residual, every[k].residual) << "trace " << s.trace;
    }
    // Points taken in afterwards keep the order and the values at every point.
    std::vector<ShownTrace> refined = sampled;
    ShownTrace& t = refined[4];
    std::vector<int> extra;
    for (std::size_t j = 0; j + 1 < t.curvePoints.size() && extra.size() < 40; ++j)
        for (int i = t.curvePoints[j] + 1; i < t.curvePoints[j + 1]; ++i) extra.push_back(i);
    ASSERT_FALSE(extra.empty());
    AddCurvePoints(run.Data(), t, extra);
    ASSERT_EQ(t.curve.size(), t.curvePoints.size());
    EXPECT_TRUE(std::is_sorted(t.curvePoints.begin(), t.curvePoints.end()));
    EXPECT_EQ(t.curvePoints.size(), sampled[4].curvePoints.size() + extra.size());
    for (std::size_t j = 0; j < t.curve.size(); ++j)
        EXPECT_EQ(t.curve[j], every[4].curve[static_cast<std::size_t>(t.curvePoints[j])]) << "sample " << j;
    // The same values on any number of threads.
    for (const int threads : {2, 5, 16}) {
        const std::vector<ShownTrace> other = shownOn(threads, true);
        ASSERT_EQ(other.size(), sampled.size());
        for (std::size_t k = 0; k < other.size(); ++k) {
            EXPECT_EQ(other[k].curvePoints, sampled[k].curvePoints) << threads << " threads";
            EXPECT_EQ(other[k].curve, sampled[k].curve) << threads << " threads";
            EXPECT_EQ(other[k].signal, sampled[k].signal) << threads << " threads";
            EXPECT_EQ(other[k].residual, sampled[k].residual) << threads << " threads";
        }
    }
}

}  // namespace
}  // namespace vesk::test
