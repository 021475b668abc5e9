// The empirical functions: bottom corrections, validity scale, viscosity of water.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "models/BottomCorrection.h"
#include "models/ValidityScale.h"
#include "models/WaterViscosity.h"
#include "reference/WaterViscosityTable.h"

namespace vesk {
namespace {

// Hand-evaluated at epsilon = 0.001: Y1 = 0.01 (5.675128 + 4.549217 - 2.4876),
// Y1d = 0.01 (-4984.7 + 3400); checks the constants (double rounding only).
TEST(BottomCorrection1, ValuesAtOneThousandth) {
    const CorrectionValue y = BottomCorrection1(0.001);
    EXPECT_NEAR(y.value, 0.07736745, 1e-14);
    EXPECT_NEAR(y.slope, -15.847, 1e-11);
}

TEST(BottomCorrection2, PeakAtItsCentre) {
    const CorrectionValue y = BottomCorrection2(0.003459);
    EXPECT_NEAR(y.value, 5.91555, 1e-12);
    EXPECT_NEAR(y.slope, 0.0, 1e-9);
}

// Y2d is the exact derivative of Y2: central differences with h = 1e-8 have truncation
// error h^2 Y2''' (below 1e-6 relative here) and rounding 1e-16 / 1e-8.
TEST(BottomCorrection2, SlopeIsTheDerivative) {
    for (double eps : {0.0006, 0.001, 0.002, 0.003459, 0.005, 0.01, 0.03, 0.1}) {
        const double h = 1e-8;
        const double numeric =
            (BottomCorrection2(eps + h).value - BottomCorrection2(eps - h).value) / (2 * h);
        const double analytic = BottomCorrection2(eps).slope;
        EXPECT_NEAR(analytic, numeric, 1e-6 * (std::fabs(numeric) + 1)) << "epsilon " << eps;
    }
}

// Below about 0.00047 the floor 1e-300 applies: the constant 0.11175 and slope 0, never
// 0/0. (Just above the floor the peak term is still of order 1e-5.)
TEST(BottomCorrection2, FloorGivesTheBaseValue) {
    for (double eps : {0.000465, 0.0004, 1e-5, 0.0, -1.0}) {
        const CorrectionValue y = BottomCorrection2(eps);
        EXPECT_EQ(y.value, 0.11175) << eps;
        EXPECT_EQ(y.slope, 0.0) << eps;
    }
}

TEST(ValidityScale, PeakFloorAndShape) {
    EXPECT_NEAR(ValidityScale(6.3114), 1.1176, 1e-12);
    EXPECT_EQ(ValidityScale(5.8), 0.335);
    EXPECT_EQ(ValidityScale(5.85), 0.335);
    EXPECT_GT(ValidityScale(5.87), 0.335);
    EXPECT_LT(ValidityScale(6.2), ValidityScale(6.3114));
    EXPECT_LT(ValidityScale(6.5), ValidityScale(6.3114));
    EXPECT_GT(ValidityScale(7.5), 0.335);
}

// The double implementation against the formula evaluated to 30 digits. The power
// 2.070493 doubles the relative rounding of X, and at high temperature the polynomial
// cancels to about a quarter of its largest term: some 20 ulp of 1.1e-16, so 5e-15.
TEST(WaterViscosity, MatchesTheFormulaTo30Digits) {
    double worstError = 0, worstT = 0, worstValue = 0;
    long double worstExpected = 0;
    for (const auto& row : reference::kWaterViscosityRows) {
        const double v = WaterViscosity(row.temperature);
        const double error = static_cast<double>(std::fabs(v / row.viscosity - 1));
        if (error > worstError)
            worstError = error, worstT = row.temperature, worstValue = v, worstExpected = row.viscosity;
    }
    std::ostringstream s;
    s.precision(20);
    s << "worst case T = " << worstT << ": " << worstValue << " vs " << worstExpected;
    EXPECT_LE(worstError, 5e-15) << s.str();
}

TEST(WaterViscosity, NearOneCentipoiseAt20AndFallingWithTemperature) {
    EXPECT_NEAR(WaterViscosity(20), 1.0, 0.01);
    for (double t = 0; t < 100; t += 0.5) EXPECT_GT(WaterViscosity(t), WaterViscosity(t + 0.5)) << t;
}

}  // namespace
}  // namespace vesk
