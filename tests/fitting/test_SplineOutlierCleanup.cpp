// Spike and outlier cleanup of one trace.
#include <gtest/gtest.h>

#include <cmath>

#include "fitting/SplineOutlierCleanup.h"
#include "fitting/SplineSteepness.h"

namespace vesk {
namespace {

class SplineOutlierCleanupTest : public ::testing::Test {
protected:
    static constexpr int kPoints = 600;
    OneBased<double> x = [] {
        OneBased<double> r(kPoints);
        for (int j = 1; j <= kPoints; ++j) r[j] = 5.9 + 0.002 * j;
        return r;
    }();
    OneBased<double> Parabola() const {
        OneBased<double> y(kPoints);
        for (int j = 1; j <= kPoints; ++j) y[j] = 0.5 + 0.2 * (x[j] - 6.0) + 0.1 * (x[j] - 6.0) * (x[j] - 6.0);
        return y;
    }
};

TEST_F(SplineOutlierCleanupTest, DataOnAParabolaStayUnchanged) {
    const OneBased<double> original = Parabola();
    OneBased<double> y = original;
    EXPECT_EQ(SplineOutlierCleanup(1, kPoints, x, y, SplineSteepness(x, y, kPoints)), 0);
    for (int j = 1; j <= kPoints; ++j) ASSERT_EQ(y[j], original[j]) << j;
}

TEST_F(SplineOutlierCleanupTest, IsolatedSpikeBecomesTheMeanOfItsNeighbours) {
    const OneBased<double> original = Parabola();
    for (int spike : {2, 300, kPoints - 1}) {
        OneBased<double> y = original;
        y[spike] += 0.5;
        SplineOutlierCleanup(1, kPoints, x, y, SplineSteepness(x, original, kPoints));
        EXPECT_EQ(y[spike], (original[spike - 1] + original[spike + 1]) / 2) << spike;
        for (int j = 1; j <= kPoints; ++j) {
            if (j != spike) ASSERT_EQ(y[j], original[j]) << spike << " " << j;
        }
    }
}

TEST_F(SplineOutlierCleanupTest, OutlierAtTheEndIsReplacedByTheSpline) {
    // The last point has no right neighbour; the final pass puts it on the spline.
    const OneBased<double> original = Parabola();
    OneBased<double> y = original;
    y[kPoints] += 0.3;
    SplineOutlierCleanup(1, kPoints, x, y, SplineSteepness(x, original, kPoints));
    // The outlier pulls the end of the spline; what remains is a small fraction of it.
    EXPECT_LT(std::fabs(y[kPoints] - original[kPoints]), 0.3 * 0.2);
    EXPECT_NE(y[kPoints], original[kPoints] + 0.3);
}

}  // namespace
}  // namespace vesk
