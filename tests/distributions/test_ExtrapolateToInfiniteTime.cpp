#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>

#include "distributions/ExtrapolateToInfiniteTime.h"
#include "distributions/NaturalCubicSpline.h"

namespace vesk {
namespace {

using LogModel = std::function<double(double s, double t)>;  // ln g*(s, t)

const double kTimes[] = {8000, 6000, 4500, 3000, 2000};  // latest scan first

CollectedCurve MakeCurve(double sFirst, double sLast, int points, double time, const LogModel& logG) {
    CollectedCurve curve;
    curve.time = time;
    const double step = (sLast - sFirst) / (points - 1);
    for (int k = 1; k <= points; ++k) {
        const double s = k == points ? sLast : sFirst + (k - 1) * step;
        curve.s.push_back(s);
        curve.g.push_back(std::exp(logG(s, time)));
    }
    return curve;
}

// Curves whose knots are the grid points themselves (same formula as the grid), so the
// spline returns the knot values exactly and only the fit is under test.
CollectedCurves OnGrid(const LogModel& logG, int count = 5, double sLow = 2, double sHigh = 8) {
    CollectedCurves curves;
    for (int i = 0; i < count; ++i)
        curves.curves.push_back(MakeCurve(sLow, sHigh, kExtrapolatedPoints, kTimes[i], logG));
    return curves;
}

// ln g_inf: a Gaussian peak in s, so g_inf is a known curve (values 0.02 .. 0.5, far
// above every threshold of the clean-up, which therefore leaves it alone).
double PeakLog(double s) { return std::log(0.5) - (s - 5) * (s - 5) / (2 * 1.2 * 1.2); }
double P2(double s) { return -4 + 0.3 * s; }
double P3(double s) { return 20 * std::sin(s); }
double ThreeTermModel(double s, double t) {
    return PeakLog(s) + P2(s) * std::pow(t, -0.304) + P3(s) * std::pow(t, -0.723);
}

TEST(UsedCurves, EveryStrideFromTheFirstUpToK) {
    CollectedCurves curves;
    for (int i = 1; i <= 7; ++i)
        curves.curves.push_back(MakeCurve(1, 2, 3, 1000.0 * i, [](double, double) { return 0.0; }));
    struct Case {
        int k, m;
        std::vector<int> expected;
    };
    const Case cases[] = {{0, 1, {1, 2, 3, 4, 5, 6, 7}},
                          {9, 1, {1, 2, 3, 4, 5, 6, 7}},
                          {5, 2, {1, 3, 5}},
                          {6, 2, {1, 3, 5}},
                          {7, 3, {1, 4, 7}},
                          {4, 0, {1, 2, 3, 4}},
                          {3, 5, {1}}};
    for (const Case& c : cases) {
        ExtrapolationOptions options;
        options.curvesInUse = c.k;
        options.stride = c.m;
        const OneBased<int> used = UsedCurves(curves, options);
        EXPECT_EQ(std::vector<int>(used.begin(), used.end()), c.expected) << c.k << " " << c.m;
    }
    // A curve without points or without a positive time cannot enter.
    curves.curves[3].s.clear();
    curves.curves[3].g.clear();
    curves.curves[5].time = 0;
    ExtrapolationOptions all;
    const OneBased<int> used = UsedCurves(curves, all);
    EXPECT_EQ(std::vector<int>(used.begin(), used.end()), (std::vector<int>{1, 2, 4, 6, 7}));
}

// The grid has 2001 points from the largest first s to the smallest last s of the used
// curves, whatever their lengths; a narrower curve left out by the stride does not
// shorten it.
TEST(ExtrapolateToInfiniteTime, GridSpansTheCommonRangeOfUsedCurves) {
    const LogModel flat = [](double, double) { return std::log(0.3); };
    for (int points : {2, 3, 57, 2205}) {
        CollectedCurves curves;
        curves.curves.push_back(MakeCurve(1.5, 9.0, points, 8000, flat));
        curves.curves.push_back(MakeCurve(3.0, 5.0, 40, 6000, flat));  // skipped by m = 2
        curves.curves.push_back(MakeCurve(1.0, 8.5, points + 10, 4500, flat));
        curves.curves.push_back(MakeCurve(2.0, 11.0, 7, 3000, flat));
        ExtrapolationOptions options;
        options.stride = 2;
        const ExtrapolatedCurve result = ExtrapolateToInfiniteTime(curves, options);
        ASSERT_EQ(result.s.size(), 2001u);
        ASSERT_EQ(result.g.size(), 2001u);
        ASSERT_EQ(result.ssr.size(), 2001u);
        ASSERT_EQ(result.valid.size(), 2001u);
        EXPECT_EQ(result.s[1], 1.5) << points;
        EXPECT_EQ(result.s[2001], 8.5) << points;
        // Uniform spacing (7/2000); rounding of s_lo + (j-1) step stays below 1e-14.
        for (int j = 1; j <= 2001; ++j) ASSERT_NEAR(result.s[j], 1.5 + (j - 1) * 7.0 / 2000, 1e-14);
        // Two used curves, both constant 0.3: the extrapolation is 0.3 (rounding only).
        for (int j = 1; j <= 2001; ++j) ASSERT_NEAR(result.g[j], 0.3, 1e-13) << points << " " << j;
    }
}

// Identical curves at different times: p2 = p3 = 0, so g_inf is the curve itself as
// interpolated by the spline (compared with the spline to 1e-12 relative: equal ln
// values fitted in extended precision, only rounding of ln and exp), and every SSR is 0
// up to rounding (below 1e-24, squares of 1e-12 residuals).
TEST(ExtrapolateToInfiniteTime, IdenticalCurvesGiveThatCurve) {
    const LogModel shape = [](double s, double) { return PeakLog(s); };
    CollectedCurves curves;
    for (double t : kTimes) curves.curves.push_back(MakeCurve(1.8, 8.3, 301, t, shape));
    const ExtrapolatedCurve result = ExtrapolateToInfiniteTime(curves, ExtrapolationOptions{});
    const NaturalCubicSpline spline(curves.curves[1].s, curves.curves[1].g);
    for (int j = 1; j <= kExtrapolatedPoints; ++j) {
        const double expected = spline(result.s[j]);
        ASSERT_NEAR(result.g[j], expected, 1e-12 * expected) << j;
        ASSERT_LT(result.ssr[j], 1e-24) << j;
        ASSERT_TRUE(result.valid[j]) << j;
    }
}

// Curves made exactly from ln g = p1 + p2 t^-0.304 + p3 t^-0.723 at every s, with p1 the
// log of a Gaussian peak: the fit recovers exp(p1). With knots on the grid the only error
// is the rounding of the ln g* values (about 2e-16) amplified by the extrapolation:
// p1 = sum c_i L_i with sum |c_i| about 42 for these five times, so about 1e-14;
// 1e-12 relative leaves margin.
TEST(ExtrapolateToInfiniteTime, RecoversThreeTermModelExactly) {
    const ExtrapolatedCurve result =
        ExtrapolateToInfiniteTime(OnGrid(ThreeTermModel), ExtrapolationOptions{});
    for (int j = 1; j <= kExtrapolatedPoints; ++j) {
        const double expected = std::exp(PeakLog(result.s[j]));
        ASSERT_NEAR(result.g[j], expected, 1e-12 * expected) << j;
        ASSERT_TRUE(result.valid[j]) << j;
    }
}

// The same model on curves with 301 knots of their own over different s ranges, so the
// grid points fall between knots and the spline interpolates. A natural end makes the
// spline error O(h^2) near the end of a curve (h = 0.02, |g''/g| about 4: some 1e-5 in
// ln g); inside it is O(h^4) (7/5760 h^4 |g''''/g|: some 1e-9). Amplified by the
// extrapolation (sum |c_i| about 42): below 5e-3 near the ends, below 1e-7 in the
// middle third, where every curve is far from its ends.
TEST(ExtrapolateToInfiniteTime, RecoversThreeTermModelThroughSplines) {
    CollectedCurves curves;
    const double firsts[] = {2.0, 1.9, 1.95, 1.7, 1.85};
    for (int i = 0; i < 5; ++i)
        curves.curves.push_back(MakeCurve(firsts[i], firsts[i] + 6.3, 316, kTimes[i], ThreeTermModel));
    const ExtrapolatedCurve result = ExtrapolateToInfiniteTime(curves, ExtrapolationOptions{});
    EXPECT_EQ(result.s[1], 2.0);
    for (int j = 1; j <= kExtrapolatedPoints; ++j) {
        const double expected = std::exp(PeakLog(result.s[j]));
        const bool middle = j > 667 && j < 1334;
        ASSERT_NEAR(result.g[j], expected, (middle ? 1e-7 : 5e-3) * expected) << j;
    }
}

// One curve zero at five grid points (ln taken of 1e-10): those points get an SSR far
// above the limit (3, since all other SSRs are rounding-small) and are discarded with
// g = 0; every other point keeps the exact extrapolation.
TEST(ExtrapolateToInfiniteTime, PointWhereOneCurveIsZeroIsDiscarded) {
    CollectedCurves curves = OnGrid(ThreeTermModel);
    for (int k = 998; k <= 1002; ++k) curves.curves[3].g[k] = 0;
    const ExtrapolatedCurve result = ExtrapolateToInfiniteTime(curves, ExtrapolationOptions{});
    for (int j = 1; j <= kExtrapolatedPoints; ++j) {
        const bool zeroed = j >= 998 && j <= 1002;
        ASSERT_EQ(result.valid[j], zeroed ? 0 : 1) << j;
        if (zeroed) {
            EXPECT_EQ(result.g[j], 0.0) << j;
            EXPECT_GT(result.ssr[j], 3.0) << j;
        } else {
            const double expected = std::exp(PeakLog(result.s[j]));
            ASSERT_NEAR(result.g[j], expected, 1e-12 * expected) << j;
        }
    }
}

// The SSR limit follows the best point when that is above 3e-4: an alternating error
// +-a on the five curves is outside the span of the model, so SSR is proportional to
// a^2. With a = 0.05 everywhere the best SSR is that of a = 0.05; a point with a^2
// 5000 times larger is kept (below 10^4 times the best, though far above 3), one with
// a^2 20000 times larger is discarded.
TEST(ExtrapolateToInfiniteTime, SsrLimitIsTenThousandTimesTheBest) {
    CollectedCurves curves = OnGrid(ThreeTermModel);
    for (int i = 1; i <= 5; ++i) {
        const double sign = i % 2 == 1 ? 1.0 : -1.0;
        for (int k = 1; k <= kExtrapolatedPoints; ++k) {
            const double a = k == 500    ? 0.05 * std::sqrt(5000.0)
                             : k == 1500 ? 0.05 * std::sqrt(20000.0)
                                         : 0.05;
            curves.curves[i].g[k] *= std::exp(sign * a);
        }
    }
    const ExtrapolatedCurve result = ExtrapolateToInfiniteTime(curves, ExtrapolationOptions{});
    // Ratios of the SSRs are those of a^2, up to rounding.
    EXPECT_NEAR(result.ssr[500] / result.ssr[1], 5000.0, 1e-6 * 5000);
    EXPECT_GT(result.ssr[500], 3.0);
    EXPECT_EQ(result.valid[500], 1);
    EXPECT_GT(result.g[500], 0.0);
    EXPECT_EQ(result.valid[1500], 0);
    EXPECT_EQ(result.g[1500], 0.0);
    for (int j = 1; j <= kExtrapolatedPoints; ++j) {
        if (j != 1500) {
            ASSERT_EQ(result.valid[j], 1) << j;
        }
    }
}

// Fewer than three used curves: one curve gives that curve; two give the two-term line
// p1 + p2 t^-0.304 through them (exact for data of that form; p1 = L_1 + (L_1 - L_2)
// tau_1/(tau_2 - tau_1) amplifies rounding by about 24: 1e-12 relative). No used curve at all gives zeros.
TEST(ExtrapolateToInfiniteTime, FewerThanThreeCurvesUseLeadingTerms) {
    const LogModel twoTerm = [](double s, double t) { return PeakLog(s) + P2(s) * std::pow(t, -0.304); };
    const CollectedCurves curves = OnGrid(twoTerm);
    ExtrapolationOptions one;
    one.curvesInUse = 1;
    ExtrapolationOptions two;
    two.curvesInUse = 2;
    const ExtrapolatedCurve fromOne = ExtrapolateToInfiniteTime(curves, one);
    const ExtrapolatedCurve fromTwo = ExtrapolateToInfiniteTime(curves, two);
    for (int j = 1; j <= kExtrapolatedPoints; ++j) {
        const double single = curves.curves[1].g[j];
        ASSERT_NEAR(fromOne.g[j], single, 1e-13 * single) << j;
        const double expected = std::exp(PeakLog(fromTwo.s[j]));
        ASSERT_NEAR(fromTwo.g[j], expected, 1e-12 * expected) << j;
    }
    EXPECT_EQ(ExtrapolationTermCount(1), 1);
    EXPECT_EQ(ExtrapolationTermCount(2), 2);
    EXPECT_EQ(ExtrapolationTermCount(40), 3);

    const ExtrapolatedCurve none = ExtrapolateToInfiniteTime(CollectedCurves{}, one);
    ASSERT_EQ(none.g.size(), 2001u);
    for (int j = 1; j <= kExtrapolatedPoints; ++j) {
        EXPECT_EQ(none.g[j], 0.0);
        EXPECT_FALSE(none.valid[j]);
    }
}

// Alternative mode on data ln g = -q1 t + q2 - q3 ln t: the result is exp(-6 q1 t_ref).
// With t_ref = 8000 the exponent runs from 0 to -9.6, the values stay above every
// clean-up threshold, and q1 is recovered to rounding (exponent error < 1e-9 absolute).
// With t_ref = 1e6 the exponent reaches -1200 and is bounded at -300: values are finite
// in [0, 1], and exact where they are above the clean-up's 1e-7. With q1 < 0 and
// t_ref = 1e6 the exponent would be +600 (an overflow): bounded at 300, still finite.
TEST(ExtrapolateToInfiniteTime, AlternativeModeGivesBoundedFiniteValues) {
    const auto q1 = [](double s) { return 2e-4 * (s - 2) / 6; };
    const LogModel model = [&](double s, double t) {
        return -q1(s) * t + (0.5 - 0.1 * s) - 0.1 * std::log(t);
    };
    const CollectedCurves curves = OnGrid(model);
    ExtrapolationOptions options;
    options.alternativeMode = true;
    for (double referenceTime : {8000.0, 1e6}) {
        options.referenceTime = referenceTime;
        const ExtrapolatedCurve result = ExtrapolateToInfiniteTime(curves, options);
        for (int j = 1; j <= kExtrapolatedPoints; ++j) {
            const double exponent = -6 * q1(result.s[j]) * referenceTime;
            const double expected = std::exp(std::max(exponent, -300.0));
            ASSERT_TRUE(std::isfinite(result.g[j])) << j;
            ASSERT_GE(result.g[j], 0.0);
            ASSERT_LE(result.g[j], 1.0 + 1e-9);
            if (expected > 1e-6) {
                ASSERT_NEAR(result.g[j], expected, 1e-9 * expected) << j;
            }
        }
    }
    const CollectedCurves rising = OnGrid([](double s, double t) { return 1e-4 * t - 0.1 * s; });
    options.referenceTime = 1e6;
    const ExtrapolatedCurve result = ExtrapolateToInfiniteTime(rising, options);
    for (int j = 1; j <= kExtrapolatedPoints; ++j) ASSERT_TRUE(std::isfinite(result.g[j])) << j;
}

// The refined solve on random SPD 3 x 3 systems with diagonals from 1e-20 to 1e20 (the
// power-of-two scaling must absorb them) and a known solution: the error of each
// component times its scale (so all are of size 1) within 3000 epsilons of long double
// (1.1e-19), room for the condition of the random matrices (worst seen: 2.7e-17).
TEST(RefinedSolver, SolvesBadlyScaledSystems) {
    std::mt19937 random(11);
    std::uniform_real_distribution<double> entry(-1.0, 1.0);
    const Real scales[] = {1e-10L, 1.0L, 1e10L};
    for (int trial = 0; trial < 20; ++trial) {
        // A = D B^T B D with B random, D the scales: SPD with disparate diagonals.
        Real b[3][3];
        for (auto& row : b)
            for (Real& v : row) v = entry(random);
        PackedMatrix a(3);
        for (int i = 1; i <= 3; ++i)
            for (int j = i; j <= 3; ++j) {
                Real sum = 0;
                for (int k = 0; k < 3; ++k) sum += b[k][i - 1] * b[k][j - 1];
                a(i, j) = sum * scales[i - 1] * scales[j - 1];
            }
        const Real x[] = {1.5L / scales[0], -2.25L / scales[1], 0.75L / scales[2]};
        OneBased<Real> rhs(3, 0.0L);
        for (int i = 1; i <= 3; ++i)
            for (int k = 1; k <= 3; ++k) rhs[i] += a.Symmetric(i, k) * x[k - 1];
        const RefinedSolution solution = RefinedSolver(a).Solve(rhs);
        // Well-conditioned enough that the corrections reach rounding level at once: a
        // few iterations, never the limit of 600.
        EXPECT_GE(solution.iterations, 1);
        EXPECT_LE(solution.iterations, 10);
        for (int i = 1; i <= 3; ++i) {
            const Real error = std::fabs(solution.x[i] - x[i - 1]) * scales[i - 1];
            EXPECT_LT(static_cast<double>(error), 1e3 * 1.1e-19 * 3) << trial << " " << i;
        }
    }
}

}  // namespace
}  // namespace vesk
