#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <functional>
#include <string>

#include "distributions/ExtrapolationCleanup.h"

namespace vesk {
namespace {

constexpr int kPoints = 2001;

OneBased<double> Curve(const std::function<double(int)>& f, int n = kPoints) {
    OneBased<double> g(static_cast<std::size_t>(n));
    for (int j = 1; j <= n; ++j) g[j] = f(j);
    return g;
}

double Gaussian(int j, double centre, double width, double height) {
    const double z = (j - centre) / width;
    return height * std::exp(-0.5 * z * z);
}

// Spikes 1..4 points wide in a zero region: with j four places before the spike's last
// point, point j is 0 (below 0.001), point j + 4 is in the spike (jump 0.05 > 0.01) and
// point j + 5 is 0, so they go. A spike five points wide has no such j (its outer points are 0.05 themselves)
// and is left to the later steps.
TEST(RemoveSpikesNearZero, RemovesSpikesUpToFourPointsWide) {
    for (int width = 1; width <= 6; ++width) {
        OneBased<double> g = Curve([&](int j) {
            if (j >= 300 && j < 300 + width) return 0.05;
            return j > 1000 ? Gaussian(j, 1500, 150, 1.0) + 0.01 : 0.0;
        });
        const OneBased<double> before = g;
        RemoveSpikesNearZero(g);
        for (int j = 300; j < 300 + width; ++j)
            EXPECT_EQ(g[j], width <= 4 ? 0.0 : 0.05) << "width " << width << " at " << j;
        for (int j = 1001; j <= kPoints; ++j) ASSERT_EQ(g[j], before[j]) << j;
    }
}

// The same rule from the right-hand end: a spike whose right neighbour is a low
// background (5e-4, not below 1e-4) escapes the forward scan; scanning backwards, the
// background point four places right of the spike starts the rule, and the five points
// to its left (two of background, the spike, one zero) become 0. A point between two
// values below 1e-7 is cleared as well.
TEST(RemoveSpikesNearZero, ScansFromTheRightAndClearsLonePoints) {
    OneBased<double> g = Curve([](int j) {
        if (j == 100) return 0.0005;           // lone point, too small for the spike rule
        if (j == 300 || j == 301) return 3.0;  // spike
        if (j > 301 && j < 1000) return 5e-4;  // low background right of the spike
        return j >= 1000 ? 0.5 : 0.0;
    });
    RemoveSpikesNearZero(g);
    for (int j = 299; j <= 303; ++j) EXPECT_EQ(g[j], 0.0) << j;
    EXPECT_EQ(g[304], 5e-4);
    EXPECT_EQ(g[100], 0.0);
    EXPECT_EQ(g[1500], 0.5);
}

struct ClampCase {
    const char* name;
    double peak;      // height h of the main peak at point 1500
    double side;      // height of a secondary peak at point 500, behind a valley
    double expected;  // clamp level, 0 meaning no clamp (e^300)
};

// v = max(side, 10); no clamp when h/v < 10 (or > 100) with h < 300.
class ClampLevelTest : public ::testing::TestWithParam<ClampCase> {};

TEST_P(ClampLevelTest, Level) {
    const ClampCase c = GetParam();
    const OneBased<double> g =
        Curve([&](int j) { return Gaussian(j, 1500, 20, c.peak) + Gaussian(j, 500, 100, c.side); });
    const double expected = c.expected == 0 ? std::exp(300.0) : c.expected;
    EXPECT_NEAR(ClampLevel(g), expected, expected * 1e-12) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, ClampLevelTest,
                         ::testing::Values(ClampCase{"ordinary peak", 1.0, 0.2, 0},
                                           ClampCase{"ratio below 10", 50.0, 2.0, 0},
                                           ClampCase{"ratio 20", 200.0, 2.0, 10.0},
                                           ClampCase{"h at 300 or more", 1e6, 2.0, 10.0},
                                           ClampCase{"large side value", 1e6, 15.0, 15.0},
                                           ClampCase{"ratio 10 to 100 by side value", 290.0, 20.0, 20.0}),
                         [](const ::testing::TestParamInfo<ClampCase>& param) {
                             std::string name = param.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

TEST(ClampValues, LimitsToZeroAndLevel) {
    OneBased<double> g = Curve([](int j) { return j == 1 ? -1.0 : j == 2 ? 50.0 : 3.0; }, 3);
    ClampValues(g, 10.0);
    EXPECT_EQ(g[1], 0.0);
    EXPECT_EQ(g[2], 10.0);
    EXPECT_EQ(g[3], 3.0);
}

// Runs between zero or clamped values: at most 151 points go, 152 stay; a run that
// touches an end of the curve has no bound there and stays.
TEST(RemoveIsolatedRuns, RemovesShortBoundedRunsOnly) {
    struct Case {
        int first, last;
        double bound;  // value on both sides of the run
        bool removed;
    };
    const Case cases[] = {{600, 750, 0.0, true},      // 151 points between zeros
                          {600, 751, 0.0, false},     // 152 points
                          {600, 610, 10.0, true},     // between clamped values
                          {1, 100, 0.0, false},       // touches the first point
                          {1950, 2001, 0.0, false}};  // touches the last point
    for (const Case& c : cases) {
        OneBased<double> g = Curve([&](int j) { return j >= c.first && j <= c.last ? 0.5 : c.bound; });
        RemoveIsolatedRuns(g, 10.0, 1e-5);
        EXPECT_EQ(g[c.first], c.removed ? 0.0 : 0.5) << c.first << ".." << c.last;
        EXPECT_EQ(g[c.last], c.removed ? 0.0 : 0.5) << c.first << ".." << c.last;
        if (c.first > 1) {
            EXPECT_EQ(g[c.first - 1], c.bound);
        }
    }
}

// The second pass of the clean-up: a small bump (100 points) on a low background next
// to a broad main peak. Tolerance max/100 = 0.01 when the maximum is 1: a bump of 0.05
// goes, a bump of 0.005 is itself within tolerance of 0 and stays. Tolerance 0.001 when
// the maximum exceeds 5 or in the alternative mode: the 0.005 bump goes too. The
// background (5e-4, not within 1e-5 of 0) keeps the first pass from seeing the bump.
TEST(CleanUpExtrapolatedCurve, SecondPassToleranceFollowsMaximumAndMode) {
    struct Case {
        double mainPeak, bump;
        bool alternative, removed;
    };
    const Case cases[] = {{1.0, 0.05, false, true},
                          {1.0, 0.005, false, false},
                          {1.0, 0.005, true, true},
                          {8.0, 0.005, false, true}};
    for (const Case& c : cases) {
        OneBased<double> g = Curve([&](int j) {
            const double bump = (j >= 300 && j < 400) ? c.bump : 0.0;
            return 5e-4 + bump + Gaussian(j, 1400, 150, c.mainPeak);
        });
        CleanUpExtrapolatedCurve(g, c.alternative);
        EXPECT_EQ(g[350] == 0.0, c.removed) << c.mainPeak << " " << c.bump << " " << c.alternative;
        EXPECT_NEAR(g[1400], 5e-4 + c.mainPeak, 1e-12);
    }
}

// Ordinary curves pass unchanged: a single Gaussian peak with zero tails (points whose
// both neighbours are below 1e-7 become exactly 0, so values are compared to 1e-7), and
// a curve rising to a plateau at the end of the grid.
TEST(CleanUpExtrapolatedCurve, LeavesOrdinaryCurvesUnchanged) {
    const std::function<double(int)> shapes[] = {
        [](int j) { return Gaussian(j, 1000, 120, 0.8); },
        [](int j) { return 0.3 / (1 + std::exp(-(j - 1200) / 60.0)); }};
    for (const auto& shape : shapes) {
        OneBased<double> g = Curve(shape);
        const OneBased<double> before = g;
        CleanUpExtrapolatedCurve(g, false);
        for (int j = 1; j <= kPoints; ++j) ASSERT_NEAR(g[j], before[j], 1e-7) << j;
    }
}

// A failed fit region: a huge narrow spike beside a zero region is removed completely
// (spike rule), and a blown-up broad region far above the real peak is clamped to 10;
// a short run left alone between zeros is removed, the real peak stays.
TEST(CleanUpExtrapolatedCurve, RemovesJunkAroundRealPeak) {
    OneBased<double> g = Curve([](int j) {
        if (j >= 100 && j <= 102) return 5e4;    // narrow spike in zeros
        if (j >= 200 && j <= 260) return 0.4;    // short lone run
        if (j >= 1800 && j <= 1900) return 1e5;  // blown-up region
        if (j > 600 && j < 1600) return Gaussian(j, 1100, 100, 1.0);
        return 0.0;
    });
    CleanUpExtrapolatedCurve(g, false);
    for (int j = 95; j <= 110; ++j) EXPECT_EQ(g[j], 0.0) << j;
    for (int j = 200; j <= 260; ++j) EXPECT_EQ(g[j], 0.0) << j;
    EXPECT_EQ(g[1850], 10.0);
    EXPECT_NEAR(g[1100], 1.0, 1e-15);
    EXPECT_NEAR(g[1000], Gaussian(1000, 1100, 100, 1.0), 1e-15);
}

}  // namespace
}  // namespace vesk
