// Noise elimination on a run made by the numerical Lamm solver: a radial profile that is
// the same in every scan (TI noise) and an offset per scan (RI noise), added to the noisy
// data of the protein run, are removed by the fit with both eliminations, which then
// gives the Svedberg and diffusion coefficients of the same data without that noise; the
// noise values it finds are the added ones, and the corrected residuals it leaves sum to
// zero over every trace and over every point index.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "LammMadeRun.h"

namespace vesk {
namespace {

using testing::AddedNoise;
using testing::FitModelN;
using testing::FitSettingsFor;
using testing::MakeStore;
using testing::ModelNFit;
using testing::ProteinProfiles;

constexpr std::uint64_t kSeed = 7;
constexpr double kNoise = 0.005;  // OD per point

// A detector profile of about 0.01 OD (two ripples and a tilt) and scan offsets from
// -0.012 to +0.016 OD: a few times the point noise.
double DetectorProfile(int j) { return 0.008 * std::sin(j / 23.0) + 0.004 * std::cos(j / 7.0) + 0.00003 * j; }
double ScanOffset(int c) { return 0.006 * ((c * 7) % 5 - 2) + 0.0005 * c; }

struct FittedRun {
    TraceStore store;
    ReferenceData reference;
    TracePassResults results;
    ModelNFit fit;
};

// The same point noise in every run; the systematic noise only where asked.
void Fit(FittedRun& run, bool systematicNoise, NoiseChoice choice) {
    AddedNoise noise{kSeed, kNoise, {}, {}};
    if (systematicNoise) {
        noise.tiProfile = DetectorProfile;
        noise.riOffset = ScanOffset;
    }
    run.store = MakeStore(ProteinProfiles(), noise);
    run.fit = FitModelN(run.store, FitSettingsFor(ProteinProfiles(), choice), run.reference, run.results);
}

class LammRunNoiseElimination : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        clean_ = new FittedRun;
        eliminated_ = new FittedRun;
        Fit(*clean_, false, {});
        Fit(*eliminated_, true, {true, true});
    }
    static void TearDownTestSuite() {
        delete clean_;
        delete eliminated_;
        clean_ = eliminated_ = nullptr;
    }
    static FittedRun* clean_;       // the data without systematic noise, no elimination
    static FittedRun* eliminated_;  // with systematic noise, both eliminations
};

FittedRun* LammRunNoiseElimination::clean_ = nullptr;
FittedRun* LammRunNoiseElimination::eliminated_ = nullptr;

TEST_F(LammRunNoiseElimination, GivesTheCoefficientsOfTheCleanDataWithinTheNoise) {
    const ModelNFit& clean = clean_->fit;
    const ModelNFit& fit = eliminated_->fit;
    RecordProperty("svedberg", std::to_string(fit.svedberg) + " +- " + std::to_string(fit.svedbergSd));
    RecordProperty("diffusionE7",
                   std::to_string(fit.diffusion * 1e7) + " +- " + std::to_string(fit.diffusionSd * 1e7));
    ASSERT_EQ(fit.summary.faultCount, 0);
    // The base line and the slope correction are part of the noise and not estimated.
    EXPECT_EQ(fit.summary.estimatedCount, 5);
    EXPECT_EQ(fit.standardDeviations[3], 0.0);
    EXPECT_EQ(fit.standardDeviations[6], 0.0);

    // Both fits see the same point noise, and the clean fit is the eliminated one with
    // the noise values held at zero: for such nested least-squares fits the difference
    // has the variance var(eliminated) - var(clean) < var(eliminated), so three reported
    // standard deviations of the eliminated fit bound it at more than three sigma.
    EXPECT_NEAR(fit.svedberg, clean.svedberg, 3 * fit.svedbergSd);
    EXPECT_NEAR(fit.diffusion, clean.diffusion, 3 * fit.diffusionSd);
    // Only the point noise is left (the rmsd counts the model parameters, not the 380
    // noise values, as fitted, so it lies some 3 % below the noise itself).
    EXPECT_NEAR(fit.summary.rmsd, kNoise, 0.05 * kNoise);
}

TEST(LammRunNoiseEliminationPower, WithoutEliminationTheAddedNoiseMisleadsTheFit) {
    // The systematic noise is large enough to matter: fitted without elimination, the
    // data give a diffusion coefficient many standard deviations off that of the clean
    // data, and an rmsd twice the noise (so the check above is not passed by default).
    FittedRun clean, uncorrected;
    Fit(clean, false, {});
    Fit(uncorrected, true, {});
    EXPECT_GT(std::fabs(uncorrected.fit.diffusion - clean.fit.diffusion), 5 * uncorrected.fit.diffusionSd);
    EXPECT_GT(uncorrected.fit.summary.rmsd, 2 * kNoise);
}

TEST_F(LammRunNoiseElimination, FindsTheAddedProfileAndOffsets) {
    // With both eliminations the split between the two noises is fixed up to one
    // constant kappa: TI(j) = profile(j) + kappa, RI(c) = offset(c) - kappa. TI(j) is a
    // mean of 20 noisy residuals (standard deviation 0.005 / sqrt(20) = 0.0011 OD), RI(c)
    // a mean of 361 (0.00026 OD); 5 of those bound the largest of 361 (resp. 20) values
    // with room for the model's own misfit, while a noise value taken by the wrong
    // elimination would miss by the 0.01 OD of the added noise.
    const FittedRun& run = *eliminated_;
    const int scans = run.store.traceCount;
    const int points = run.store.traces[1].pointCount;
    double kappa = 0;
    for (int j = 1; j <= points; ++j) kappa += run.reference.timeIndependentNoise[j] - DetectorProfile(j);
    kappa /= points;
    const double tiTolerance = 5 * kNoise / std::sqrt(static_cast<double>(scans));
    const double riTolerance = 5 * kNoise / std::sqrt(static_cast<double>(points));
    for (int j = 1; j <= points; ++j)
        EXPECT_NEAR(run.reference.timeIndependentNoise[j], DetectorProfile(j) + kappa, tiTolerance)
            << "point " << j;
    for (int c = 1; c <= scans; ++c)
        EXPECT_NEAR(run.store.traces[c].baseline, ScanOffset(c) - kappa, riTolerance) << "trace " << c;
}

TEST_F(LammRunNoiseElimination, LeavesResidualsThatSumToZeroPerTraceAndPerPoint) {
    // On this complete grid the corrected residuals e = y - F (F: the fitted curve with
    // both noise terms) of every trace and at every point index sum to zero. Each e is
    // exact to the rounding of values near 1 OD (about 1e-16), so a sum of 361 stays
    // below 1e-12 OD; a missing noise term would leave sums of about
    // sqrt(361) x 0.005 = 0.1 OD.
    constexpr double kRounding = 1e-12;
    const FittedRun& run = *eliminated_;
    const int scans = run.store.traceCount;
    const int points = run.store.traces[1].pointCount;
    auto residual = [&](int c, int j) {
        return run.store.traces[c].signal[j] - run.results.fittedCurve[c][j];
    };
    for (int c = 1; c <= scans; ++c) {
        double sum = 0, squares = 0;
        for (int j = 1; j <= points; ++j) {
            sum += residual(c, j);
            squares += residual(c, j) * residual(c, j);
        }
        EXPECT_NEAR(sum, 0.0, kRounding) << "trace " << c;
        EXPECT_GT(squares, 0.0) << "trace " << c;  // residuals, not an exact fit
    }
    for (int j = 1; j <= points; ++j) {
        double sum = 0;
        for (int c = 1; c <= scans; ++c) sum += residual(c, j);
        EXPECT_NEAR(sum, 0.0, kRounding) << "point " << j;
    }
}

}  // namespace
}  // namespace vesk
