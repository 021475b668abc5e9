// Distribution from the radial derivative (method R) and the Bridgman conversion.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "DesignedDistribution.h"
#include "distributions/BridgmanS.h"
#include "distributions/RadialDistribution.h"

namespace vesk {
namespace {

using testing::DesignedRun;

TEST(BridgmanS, IsTheLogarithmicRadiusOverOmegaSquaredTimeInSvedberg) {
    // omega^2 t = 5e11 and ln(r / r_m) = 0.5: s = 1e-12 s = 10 S.
    EXPECT_NEAR(BridgmanS(6.0 * std::exp(0.5), 2000.0, 6.0, 2.5e8), 10.0, 1e-13);
    EXPECT_EQ(BridgmanS(6.0, 2000.0, 6.0, 2.5e8), 0.0);
    EXPECT_LT(BridgmanS(5.9, 2000.0, 6.0, 2.5e8), 0.0);
}

class RadialOnDesignedScan : public ::testing::Test {
  protected:
    static constexpr double kTime = 3000;
    static constexpr int kLast = 1901;  // b: r_b = 6.95 cm, 5.6 sigma above the peak

    DesignedRun run;
    DistributionWork work = run.Work({kTime}, [this](double r, double t) { return run.SectorScan(r, t); });
    std::unique_ptr<DerivativeBuffers> buffers = std::make_unique<DerivativeBuffers>();

    double Result(int k) const { return buffers->result[k]; }
    double PlateauStep() const {
        return run.SectorScan(run.Radius(kLast), kTime) - run.SectorScan(run.meniscus, kTime);
    }
};

// On the physical scan of non-diffusing species, g*(s) dS = (r / r_m)^2 dc, so g* is the
// loading distribution g itself. The 53-point slope of a curve of radial width 0.08 cm
// on a 0.0005 cm grid is off by (421/6) dr^2 f'''/f', about 0.3 % of the peak, and
// 100 passes of the smoothing filter add below 0.1 % (its error term is -1755 dr^4
// f'''' per pass): the tolerance is 0.5 % of the peak height, at every grid point.
TEST_F(RadialOnDesignedScan, GivesTheLoadingDistributionForAnyNonNegativeCycleCount) {
    for (int cycles : {0, 1, 100}) {
        RadialDistribution(work, *buffers, 1, 0, kLast, cycles);
        for (int k = 1; k <= kLast; ++k) {
            const double s = BridgmanS(run.Radius(k), kTime, run.meniscus, run.omega2);
            ASSERT_NEAR(Result(k), run.Density(s), 0.005 * run.amplitude) << cycles << " k=" << k;
        }
    }
}

// For c < 0 the result is the weighted gradient (r/r_m)^2.6 dc/dr, and dc/dr =
// g(S) (r_m/r)^2 / (a r) with a = omega^2 t 10^-13; same error budget as above.
TEST_F(RadialOnDesignedScan, NegativeCyclesGiveTheRadiallyWeightedGradient) {
    const double a = run.omega2 * kTime * 1e-13;
    for (int cycles : {-1, -5}) {
        RadialDistribution(work, *buffers, 1, 0, kLast, cycles);
        double peak = 0;
        for (int k = 1; k <= kLast; ++k) {
            const double r = run.Radius(k);
            const double expected =
                std::pow(r / run.meniscus, 0.6) * run.Density(run.SAt(r, kTime)) / (a * r);
            peak = std::max(peak, expected);
            ASSERT_NEAR(Result(k), expected, 0.005 * run.amplitude * 1.02 / (a * 6.5))
                << cycles << " k=" << k;
        }
        EXPECT_GT(peak, 0.9 * run.amplitude / (a * 6.5));  // the tolerance is 0.5 % of this peak
    }
}

TEST_F(RadialOnDesignedScan, PeaksAtTheSOfTheBoundaryAndItsAreaIsThePlateauStep) {
    for (int cycles : {0, 100, -1, -5}) {
        const double area = RadialDistribution(work, *buffers, 1, 0, kLast, cycles);
        // Simpson's rule over 160 points per sigma and tails below 1e-7 of the step
        // (meniscus at 6.5 sigma, zeroed bottom at 5.3 sigma); the smoothing keeps the
        // area since its weights add to 1 and the derivative is 0 near both ends.
        EXPECT_NEAR(area, PlateauStep(), 1e-6 * PlateauStep()) << cycles;
        if (cycles < 0) continue;  // the weighted gradient peaks elsewhere
        int best = 1;
        for (int k = 2; k <= kLast; ++k)
            if (Result(k) > Result(best)) best = k;
        // The grid spacing near the peak is 0.009 S; the filter errors are symmetric.
        EXPECT_NEAR(BridgmanS(run.Radius(best), kTime, run.meniscus, run.omega2), run.peakS, 0.02) << cycles;
    }
}

// With cycles 0 and -1 (as with 5 and -5) the derivative is the same; only the
// normalisation differs: omega^2 (r/r_m)^2 t r 10^-13 against (r/r_m)^2.6.
TEST_F(RadialOnDesignedScan, TheSignOfTheCyclesOnlySelectsTheNormalisation) {
    struct Pair {
        int positive, negative;
    };
    for (Pair p : {Pair{0, -1}, Pair{5, -5}}) {
        RadialDistribution(work, *buffers, 1, 0, kLast, p.positive);
        OneBased<double> normal(kLast);
        for (int k = 1; k <= kLast; ++k) normal[k] = Result(k);
        RadialDistribution(work, *buffers, 1, 0, kLast, p.negative);
        for (int k = 1; k <= kLast; ++k) {
            const double q = run.Radius(k) / run.meniscus;
            const double factor = run.omega2 * q * q * kTime * run.Radius(k) * 1e-13 / std::pow(q, 2.6);
            ASSERT_NEAR(normal[k], Result(k) * factor, 1e-12 * run.amplitude) << p.positive << " k=" << k;
        }
    }
}

// Leftovers of an earlier computation in either buffer must not enter: the input reads
// 0 above the last grid point (b = n reaches it), the result is rebuilt from scratch.
TEST_F(RadialOnDesignedScan, StaleBufferContentsDoNotEnter) {
    for (int last : {kLast, run.pointCount}) {
        buffers = std::make_unique<DerivativeBuffers>();
        RadialDistribution(work, *buffers, 1, 0, last, 100);
        OneBased<double> clean(static_cast<std::size_t>(last));
        for (int k = 1; k <= last; ++k) clean[k] = Result(k);
        for (int i = DerivativeBuffer::kFirst; i <= DerivativeBuffer::kLast; ++i) {
            buffers->input[i] = 7.0;
            buffers->result[i] = -3.0;
        }
        RadialDistribution(work, *buffers, 1, 0, last, 100);
        for (int k = 1; k <= last; ++k) ASSERT_EQ(Result(k), clean[k]) << last << " " << k;
    }
}

// A group of N + 1 scans: the result is the mean derivative of the group, normalised
// with the mean time. Compared away from the ends, where the left extension of the
// first scan (points up to 26) and the meniscus line (up to 24) or the bottom zeroes
// (from b - 20) make the single-scan curves differ from the group's.
TEST_F(RadialOnDesignedScan, AGroupOfScansAveragesTheirDerivatives) {
    const double t1 = kTime, t2 = 3300;
    DistributionWork two = run.Work({t1, t2}, [this](double r, double t) { return run.SectorScan(r, t); });
    auto curve = [&](int first, int further) {
        RadialDistribution(two, *buffers, first, further, kLast, 0);
        OneBased<double> g(kLast);
        for (int k = 1; k <= kLast; ++k) g[k] = Result(k);
        return g;
    };
    const OneBased<double> first = curve(1, 0), second = curve(2, 0), group = curve(1, 1);
    const double meanTime = (t1 + t2) / 2;
    for (int k = 27; k < kLast - 20; ++k) {
        // g* is proportional to the time: each curve divided by its own time gives the
        // derivative term, the group multiplies their mean by the mean time.
        const double expected = (first[k] / t1 + second[k] / t2) / 2 * meanTime;
        ASSERT_NEAR(group[k], expected, 1e-12 * run.amplitude) << k;
    }
}

// Meniscus end below r_25: a straight, non-negative line whose slope is never
// negative. c = -1: no smoothing, and D_k = result_k dr / (r_k/r_m)^2.6.
class MeniscusEnd : public RadialOnDesignedScan {
  protected:
    OneBased<double> Derivative(const DistributionWork& w) {
        RadialDistribution(w, *buffers, 1, 0, kLast, -1);
        OneBased<double> d(30);
        for (int k = 1; k <= 30; ++k)
            d[k] = Result(k) * run.gridStep / std::pow(run.Radius(k) / run.meniscus, 2.6);
        return d;
    }
    DistributionWork Boundary(double centre, double width) {
        return run.Work({kTime}, [=](double r, double) { return 0.5 * std::erfc((centre - r) / width); });
    }
};

TEST_F(MeniscusEnd, ARisingDerivativeBecomesAStraightLineCutAtZero) {
    // A boundary 0.03 cm above the meniscus: the derivative rises steeply at r_25.
    const OneBased<double> d = Derivative(Boundary(run.meniscus + 0.03, 0.01));
    int zeros = 0;
    for (int k = 1; k <= 24; ++k) {
        ASSERT_GE(d[k], 0.0) << k;
        if (k < 24) {
            ASSERT_LE(d[k], d[k + 1]) << k;
        }
        if (d[k] == 0) ++zeros;
    }
    EXPECT_GT(zeros, 0);   // the line crosses 0 inside the replaced range
    EXPECT_LT(zeros, 23);  // and has at least two points above it
    // Equal steps between the points above 0 (differences of values near 1e-3).
    for (int k = zeros + 1; k + 2 <= 24; ++k) ASSERT_NEAR(d[k + 1] - d[k], d[k + 2] - d[k + 1], 1e-12) << k;
}

TEST_F(MeniscusEnd, AFallingDerivativeGivesAFlatLineAndAFallingScanGivesZero) {
    // A boundary at r_11: the derivative falls at r_25, so the slope is set to 0.
    const OneBased<double> flat = Derivative(Boundary(run.Radius(11), 0.004));
    EXPECT_GT(flat[24], 0.0);
    for (int k = 1; k < 24; ++k) ASSERT_NEAR(flat[k], flat[24], 1e-15) << k;
    // A scan falling everywhere: negative derivative, so the line is clipped to 0.
    const OneBased<double> none =
        Derivative(run.Work({kTime}, [this](double r, double) { return 1.0 - 0.5 * (r - run.meniscus); }));
    for (int k = 1; k <= 24; ++k) ASSERT_EQ(none[k], 0.0) << k;
    EXPECT_LT(none[30], 0.0);
}

}  // namespace
}  // namespace vesk
