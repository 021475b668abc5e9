#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

#include "distributions/NaturalCubicSpline.h"

namespace vesk {
namespace {

OneBased<double> Values(std::initializer_list<double> list) {
    OneBased<double> v;
    for (double x : list) v.push_back(x);
    return v;
}

// Three knots (0,0), (1,1), (2,0) worked by hand: the one inner equation
// 2 (1 + 1) M_2 = 6 ((0 - 1) - (1 - 0)) gives M_2 = -3, so y'_1 = 1 - (0 - 3)/6 = 1.5,
// y'_2 = 0, y'_3 = -1.5, y'''_1 = -3, y'''_2 = 3; at x = 0.5 the value is
// 0.75 - 0.125 * 3 / 6 = 0.6875. All numbers are exact in binary, so the tolerance
// only allows for rounding of the elimination (a few ulps).
TEST(NaturalCubicSpline, ThreeKnotsMatchHandSolution) {
    const NaturalCubicSpline spline(Values({0, 1, 2}), Values({0, 1, 0}));
    ASSERT_EQ(spline.knotCount(), 3);
    const double tol = 1e-15;
    EXPECT_NEAR(spline.firstDerivative(1), 1.5, tol);
    EXPECT_NEAR(spline.firstDerivative(2), 0.0, tol);
    EXPECT_NEAR(spline.firstDerivative(3), -1.5, tol);
    EXPECT_EQ(spline.secondDerivative(1), 0.0);
    EXPECT_NEAR(spline.secondDerivative(2), -3.0, tol);
    EXPECT_EQ(spline.secondDerivative(3), 0.0);
    EXPECT_NEAR(spline.thirdDerivative(1), -3.0, tol);
    EXPECT_NEAR(spline.thirdDerivative(2), 3.0, tol);
    EXPECT_NEAR(spline(0.5), 0.6875, tol);
    EXPECT_NEAR(spline(1.5), 0.6875, tol);
}

// A natural spline reproduces a straight line exactly on uneven knots (first derivative
// the slope, second and third 0). It does not reproduce a cubic or a parabola: their
// second derivative is not 0 at the ends. Tolerances: values to the rounding of data
// of size 10 (1e-14); derivatives to that rounding divided by the shortest interval
// (0.05) up to twice, as the slopes and curvatures are difference quotients (1e-12).
TEST(NaturalCubicSpline, ReproducesStraightLine) {
    const OneBased<double> x = Values({-1.0, -0.3, 0.2, 0.25, 1.7, 4.0});
    OneBased<double> y;
    for (double xi : x) y.push_back(2.5 * xi - 1.25);
    const NaturalCubicSpline spline(x, y);
    const double tol = 1e-14, derivativeTol = 1e-12;
    for (int i = 1; i <= spline.knotCount(); ++i) {
        EXPECT_NEAR(spline.firstDerivative(i), 2.5, derivativeTol) << i;
        EXPECT_NEAR(spline.secondDerivative(i), 0.0, derivativeTol) << i;
        EXPECT_NEAR(spline.thirdDerivative(i), 0.0, derivativeTol) << i;
    }
    for (double q : {-2.0, -0.7, 0.22, 3.9, 5.0}) EXPECT_NEAR(spline(q), 2.5 * q - 1.25, tol) << q;

    OneBased<double> cubic;
    for (double xi : x) cubic.push_back(xi * xi * xi);
    const NaturalCubicSpline notCubic(x, cubic);
    EXPECT_GT(std::fabs(notCubic(3.0) - 27.0), 0.1);
}

// On random knots and values: the spline passes through the knots, its ends are
// natural, and the Taylor form from knot i carried to knot i+1 meets the value, slope
// and curvature stored there (the spline is C2). Tolerance relative to the data size 1
// and the interval lengths (>= 0.05): 1e-11 allows for rounding in the elimination.
TEST(NaturalCubicSpline, InterpolatesAndIsTwiceContinuous) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> gap(0.05, 1.0), value(-1.0, 1.0);
    OneBased<double> x, y;
    double xi = 0;
    for (int i = 1; i <= 40; ++i) {
        xi += gap(random);
        x.push_back(xi);
        y.push_back(value(random));
    }
    const NaturalCubicSpline spline(x, y);
    ASSERT_EQ(spline.knotCount(), 40);
    EXPECT_EQ(spline.secondDerivative(1), 0.0);
    EXPECT_EQ(spline.secondDerivative(40), 0.0);
    const double tol = 1e-11;
    for (int i = 1; i <= 40; ++i) EXPECT_NEAR(spline(x[i]), y[i], tol) << i;
    for (int i = 1; i < 40; ++i) {
        const double a = x[i + 1] - x[i];
        const double y1 = spline.firstDerivative(i), y2 = spline.secondDerivative(i);
        const double y3 = spline.thirdDerivative(i);
        EXPECT_NEAR(y[i] + a * y1 + a * a / 2 * y2 + a * a * a / 6 * y3, y[i + 1], tol) << i;
        EXPECT_NEAR(y1 + a * y2 + a * a / 2 * y3, spline.firstDerivative(i + 1), tol) << i;
        EXPECT_NEAR(y2 + a * y3, spline.secondDerivative(i + 1), tol) << i;
    }
}

// sin on [0, pi] has f'' = 0 at both ends, so the natural spline is the spline with the
// exact end curvature and converges as h^4: |error| <= 5/384 h^4 max|f''''| = 5/384 h^4.
// Checked at the interval midpoints (where the error is largest) for two knot counts.
TEST(NaturalCubicSpline, ConvergesAtFourthOrderForSmoothFunction) {
    for (int intervals : {10, 80}) {
        const double h = std::numbers::pi / intervals;
        OneBased<double> x, y;
        for (int i = 0; i <= intervals; ++i) {
            x.push_back(i * h);
            y.push_back(std::sin(i * h));
        }
        const NaturalCubicSpline spline(x, y);
        double worst = 0;
        for (int i = 0; i < intervals; ++i) {
            const double mid = (i + 0.5) * h;
            worst = std::max(worst, std::fabs(spline(mid) - std::sin(mid)));
        }
        EXPECT_LE(worst, 5.0 / 384.0 * std::pow(h, 4)) << intervals;
    }
}

// Outside the knots the spline continues as the straight lines of its natural ends.
TEST(NaturalCubicSpline, ContinuesLinearlyOutsideTheKnots) {
    const NaturalCubicSpline spline(Values({0, 1, 2, 3}), Values({0, 1, 0, 2}));
    const double tol = 1e-14;
    EXPECT_NEAR(spline(-0.5), 0 - 0.5 * spline.firstDerivative(1), tol);
    EXPECT_NEAR(spline(4.0), 2 + 1.0 * spline.firstDerivative(4), tol);
}

// Degenerate inputs: no knot is the constant 0, one knot a constant, two knots a line;
// a repeated or descending knot is dropped instead of dividing by a zero interval.
TEST(NaturalCubicSpline, DegenerateKnotSets) {
    EXPECT_EQ(NaturalCubicSpline(OneBased<double>(), OneBased<double>())(1.0), 0.0);
    const NaturalCubicSpline one(Values({2}), Values({5}));
    EXPECT_EQ(one(-10), 5.0);
    EXPECT_EQ(one(10), 5.0);
    const NaturalCubicSpline two(Values({0, 2}), Values({1, 5}));
    EXPECT_DOUBLE_EQ(two(1.5), 4.0);
    EXPECT_DOUBLE_EQ(two(3.0), 7.0);
    const NaturalCubicSpline repeated(Values({0, 1, 1, 0.5, 2}), Values({0, 1, 9, 9, 0}));
    EXPECT_EQ(repeated.knotCount(), 3);
    EXPECT_TRUE(std::isfinite(repeated(1.0)));
    EXPECT_NEAR(repeated(0.5), 0.6875, 1e-15);  // the hand-solved three-knot spline
}

}  // namespace
}  // namespace vesk
