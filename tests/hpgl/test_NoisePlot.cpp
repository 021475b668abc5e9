// The TI-noise and RI-noise curves: exact text for small fixtures, the symmetric scale
// around the middle line, and flat noise.
#include <gtest/gtest.h>

#include <cmath>

#include "TracePlotTestSupport.h"
#include "hpgl/NoisePlot.h"

namespace vesk::test {
namespace {

// Frame 1500..6000: the middle line at 3750. Noise values of +-1/4 around their mean
// with DataHeight 4096 give S = 2 x 0.25 / 4096 = 2^-13 exactly.
TEST(TiNoisePlot, CurveOverTheReferenceTracePoints) {
    TracePlotFixture f;
    f.AddGridTrace(5, 0, 256, {0.5, 0.5, 0.5, 0.5, 0.5});
    const double ti[] = {0.125, -0.125, 0.25, -0.25, 0.0};
    for (int j = 1; j <= 5; ++j) f.ti[j] = ti[j - 1] + 0.75;  // the mean 0.75 is taken off
    f.noise.timeIndependent = true;
    const PlotAxes axes = DrawTiNoiseContents(f.file, f.job, f.g, f.Sources());
    EXPECT_EQ(f.file.text(),
              Lines({"PA1500,3750;", "PD1500,4774;", "PD2524,2726;", "PD3548,5798;", "PD4572,1702;",
                     "PD5596,3750;", "PU;PA5596,3750;", "PD1500,3750;", "PU;"}));
    EXPECT_DOUBLE_EQ(axes.abscissaLeft, 6.0);
    EXPECT_DOUBLE_EQ(axes.abscissaSpan, 1024 / 4096.0);
    EXPECT_DOUBLE_EQ(axes.ordinateLow, -0.25);
    EXPECT_EQ(axes.ordinateBaseY, 3750 - 2048);
    EXPECT_DOUBLE_EQ(axes.signalPerUnit, 1.0 / 8192);
    EXPECT_TRUE(axes.negativeLowest);
}

TEST(RiNoisePlot, OneValuePerWorkingTrace) {
    TracePlotFixture f;
    const double ri[] = {0.25, -0.25, 0.0};
    for (double b : ri) {
        const int t = f.AddGridTrace(2, 0, 100, {0.5, 0.5});
        f.store.traces[static_cast<std::size_t>(t)].baseline = b - 0.1;  // mean -0.1 taken off
    }
    const PlotAxes axes = DrawRiNoiseContents(f.file, f.job, f.g, f.Sources());
    // x = 1500 + trunc(4096 k / 4) for k = 1, 2, 3.
    EXPECT_EQ(f.file.text(), Lines({"PA1500,3750;", "PD2524,5798;", "PD3548,1702;", "PD4572,3750;",
                                    "PD5596,3750;", "PU;PA5596,3750;", "PD1500,3750;", "PU;"}));
    EXPECT_DOUBLE_EQ(axes.abscissaLeft, 0.0);  // data set 0 at FrameLeft, 4 at FrameRight
    EXPECT_DOUBLE_EQ(axes.abscissaSpan, 4.0);
    EXPECT_DOUBLE_EQ(axes.ordinateLow, -0.25);
}

// The curve's y values (between the first "PA" and the zero line).
std::vector<int> CurveYs(const std::string& text) {
    std::vector<PlotPoint> p = PlotPoints(text);
    std::vector<int> ys;
    for (std::size_t k = 1; k + 2 < p.size(); ++k) ys.push_back(p[k].y);
    return ys;
}

TEST(NoisePlots, SymmetricAroundTheMiddleLineAndInsideTheFrame) {
    // Antisymmetric deviations around a mean of 2: mirrored points lie mirrored about
    // 3750 (trunc can move each by one unit towards the line).
    const int n = 41;
    std::vector<double> deviation(n);
    for (int k = 0; k < n; ++k)
        deviation[static_cast<std::size_t>(k)] = 0.3 * std::sin(0.37 * (k - 20)) + 0.01 * (k - 20);
    TracePlotFixture ti;
    ti.AddGridTrace(n, 0, 10, std::vector<double>(n, 0.5));
    for (int j = 1; j <= n; ++j) ti.ti[j] = 2.0 + deviation[static_cast<std::size_t>(j - 1)];
    ti.noise.timeIndependent = true;
    DrawTiNoiseContents(ti.file, ti.job, ti.g, ti.Sources());

    TracePlotFixture ri;
    for (int k = 0; k < n; ++k) {
        const int t = ri.AddGridTrace(1, 0, 1, {0.5});
        ri.store.traces[static_cast<std::size_t>(t)].baseline = 2.0 + deviation[static_cast<std::size_t>(k)];
    }
    DrawRiNoiseContents(ri.file, ri.job, ri.g, ri.Sources());
    for (const TracePlotFixture* f : {&ti, &ri}) {
        const std::vector<int> ys = CurveYs(f->file.text());
        ASSERT_GE(ys.size(), static_cast<std::size_t>(n));
        for (int k = 0; k < n; ++k) EXPECT_NEAR(ys[k] + ys[n - 1 - k], 2 * 3750, 1) << k;
        // The largest deviation reaches half of DataHeight: 3750 +- 2048.
        EXPECT_EQ(*std::max_element(ys.begin(), ys.end()) + *std::min_element(ys.begin(), ys.end()),
                  2 * 3750);
        EXPECT_NEAR(*std::max_element(ys.begin(), ys.end()), 3750 + 2048, 1);
    }

    // A one-sided noise (one low value, the others high) stays in the frame.
    TracePlotFixture skewed;
    skewed.AddGridTrace(20, 0, 10, std::vector<double>(20, 0.5));
    for (int j = 1; j <= 20; ++j) skewed.ti[j] = j == 1 ? -1.0 : 1.0;
    skewed.noise.timeIndependent = true;
    DrawTiNoiseContents(skewed.file, skewed.job, skewed.g, skewed.Sources());
    for (const PlotPoint& p : PlotPoints(skewed.file.text())) {
        EXPECT_GE(p.y, skewed.g.frameBottom);
        EXPECT_LE(p.y, skewed.g.frameTop);
    }
}

TEST(NoisePlots, FlatNoiseLiesOnTheMiddleLine) {
    TracePlotFixture ti;
    ti.AddGridTrace(3, 0, 100, {0.5, 0.5, 0.5});
    for (int j = 1; j <= 3; ++j) ti.ti[j] = 0.2;
    ti.noise.timeIndependent = true;
    DrawTiNoiseContents(ti.file, ti.job, ti.g, ti.Sources());
    EXPECT_EQ(CurveYs(ti.file.text()), (std::vector<int>{3750, 3750, 3750}));

    TracePlotFixture ri;  // RI not computed: every baseline 0
    for (int t = 0; t < 2; ++t) ri.AddGridTrace(1, 0, 1, {0.5});
    DrawRiNoiseContents(ri.file, ri.job, ri.g, ri.Sources());
    EXPECT_EQ(CurveYs(ri.file.text()), (std::vector<int>{3750, 3750, 3750}));  // two traces and FrameRight
}

}  // namespace
}  // namespace vesk::test
