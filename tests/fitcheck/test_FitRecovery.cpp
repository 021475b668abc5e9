// The global fit of model N against a run made by the numerical Lamm solver (4.4 S,
// 6e-7 cm^2/s, 0.8 OD at 50000 rpm in a 6.0 to 7.2 cm cell, 20 scans of 361 points with
// 0.005 OD of Gaussian noise): from the estimated start values it recovers the Svedberg
// and diffusion coefficients the run was simulated with, and over many noise
// realisations the scatter of the fitted values agrees with the standard deviations the
// fit reports.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "LammMadeRun.h"

namespace vesk {
namespace {

using testing::AddedNoise;
using testing::FitModelN;
using testing::FitSettingsFor;
using testing::LammProfiles;
using testing::MakeStore;
using testing::ModelNFit;
using testing::ProteinProfiles;

constexpr double kNoise = 0.005;  // OD per point
constexpr double kTrueSvedberg = 4.4;
constexpr double kTrueDiffusion = 6e-7;

bool StoppedByConvergence(FitStopReason reason) {
    return reason == FitStopReason::SsrChangeTiny || reason == FitStopReason::StepTiny ||
           reason == FitStopReason::SsrChangeSmallLowDamping || reason == FitStopReason::SsrAndStepSmall;
}

ModelNFit FitSeed(const LammProfiles& profiles, std::uint64_t seed) {
    TraceStore store = MakeStore(profiles, AddedNoise{seed, kNoise, {}, {}});
    ReferenceData reference;
    TracePassResults results;
    return FitModelN(store, FitSettingsFor(profiles, {}), reference, results);
}

double Mean(const std::vector<double>& v) {
    double sum = 0;
    for (double x : v) sum += x;
    return sum / static_cast<double>(v.size());
}

// Sample standard deviation (n - 1 in the denominator).
double Scatter(const std::vector<double>& v) {
    const double m = Mean(v);
    double sum = 0;
    for (double x : v) sum += (x - m) * (x - m);
    return std::sqrt(sum / static_cast<double>(v.size() - 1));
}

TEST(LammRunFit, RecoversSvedbergAndDiffusionFromEstimatedStartValues) {
    const LammProfiles& profiles = ProteinProfiles();
    const ModelNFit fit = FitSeed(profiles, 1);
    RecordProperty("svedberg", std::to_string(fit.svedberg) + " +- " + std::to_string(fit.svedbergSd));
    RecordProperty("diffusionE7",
                   std::to_string(fit.diffusion * 1e7) + " +- " + std::to_string(fit.diffusionSd * 1e7));

    // The start values are a real starting point, not the truth: the estimate from the
    // half-height crossing and a frictional ratio of 1.84 is some per cent off.
    ASSERT_GT(std::fabs(fit.start[7] / kTrueDiffusion - 1), 0.05);
    EXPECT_TRUE(StoppedByConvergence(fit.summary.stopReason)) << static_cast<int>(fit.summary.stopReason);
    EXPECT_EQ(fit.summary.faultCount, 0);
    EXPECT_EQ(fit.summary.estimatedCount, 7);
    EXPECT_EQ(fit.pointCount, 20L * 361);

    // s within 0.5 % and D within 3 %: model N approximates the Lamm solution, and its
    // bias for this protein (below 0.05 % in s and 0.3 % in D, see the mean over seeds
    // below) plus the noise (one standard deviation 0.025 % in s, 0.2 % in D) stays far
    // inside; a wrong rotor speed or a fit left near its start values (D 18 % off) does
    // not. (Smaller faults, such as a time base off by tens of seconds, show in the mean
    // over seeds below.)
    EXPECT_NEAR(fit.svedberg, kTrueSvedberg, 0.005 * kTrueSvedberg);
    EXPECT_NEAR(fit.diffusion, kTrueDiffusion, 0.03 * kTrueDiffusion);
    // The meniscus was marked 0.01 cm off; the fit finds the true one to 0.001 cm (its
    // standard deviation is below 1e-4 cm).
    EXPECT_NEAR(fit.parameters[4], profiles.shape.meniscus, 0.001);
    // The loading concentration to 0.2 % (standard deviation 0.03 %).
    EXPECT_NEAR(fit.parameters[1], profiles.shape.loading, 0.002 * profiles.shape.loading);
    // The model describes the simulated data to within the noise: the rmsd of pure noise
    // over 7213 degrees of freedom scatters by 0.8 % (1/sqrt(2 x 7213)); a systematic
    // misfit of 0.0015 OD rms would raise it by 4.5 %.
    EXPECT_NEAR(fit.summary.rmsd, kNoise, 0.03 * kNoise);
    for (int k : {1, 2, 4, 7}) EXPECT_GT(fit.standardDeviations[k], 0.0) << "P[" << k << "]";
}

TEST(LammRunFit, ScatterOverNoiseSeedsMatchesReportedStandardDeviations) {
    // The noise-free profiles are solved once; each seed adds its own noise.
    const LammProfiles& profiles = ProteinProfiles();
    std::vector<double> s, d, sdS, sdD;
    for (std::uint64_t seed = 101; seed < 121; ++seed) {
        const ModelNFit fit = FitSeed(profiles, seed);
        ASSERT_TRUE(StoppedByConvergence(fit.summary.stopReason)) << "seed " << seed;
        s.push_back(fit.svedberg);
        d.push_back(fit.diffusion);
        sdS.push_back(fit.svedbergSd);
        sdD.push_back(fit.diffusionSd);
    }
    const double ratioS = Scatter(s) / Mean(sdS);
    const double ratioD = Scatter(d) / Mean(sdD);
    RecordProperty("svedbergMeanScatterReported", std::to_string(Mean(s)) + " " + std::to_string(Scatter(s)) +
                                                      " " + std::to_string(Mean(sdS)));
    RecordProperty("diffusionE7MeanScatterReported", std::to_string(Mean(d) * 1e7) + " " +
                                                         std::to_string(Scatter(d) * 1e7) + " " +
                                                         std::to_string(Mean(sdD) * 1e7));
    RecordProperty("svedbergScatterOverReportedSd", std::to_string(ratioS));
    RecordProperty("diffusionScatterOverReportedSd", std::to_string(ratioD));

    // The scatter of 20 fits is a sample standard deviation with 19 degrees of freedom:
    // its relative standard error is 1/sqrt(38) = 16 %, and it falls outside a factor
    // 1.5 of the true standard deviation with a probability of about 1 % (chi-square:
    // below 1/1.5 with 1.1 %, above 1.5 with 0.2 %; the seeds are fixed, so the test is
    // repeatable). A factor 1.5 accepts honest standard deviations and rejects ones off
    // by a scale exponent of the solve (a factor 2 or more) or by the noise level.
    EXPECT_GT(ratioS, 1 / 1.5) << "scatter " << Scatter(s) << " reported " << Mean(sdS);
    EXPECT_LT(ratioS, 1.5) << "scatter " << Scatter(s) << " reported " << Mean(sdS);
    EXPECT_GT(ratioD, 1 / 1.5) << "scatter " << Scatter(d) << " reported " << Mean(sdD);
    EXPECT_LT(ratioD, 1.5) << "scatter " << Scatter(d) << " reported " << Mean(sdD);

    // What remains in the mean of 20 fits (standard errors 0.006 % in s, 0.05 % in D)
    // is the approximation error of model N against the Lamm solution: below 0.1 % in s
    // and 0.5 % in D for this protein. Those bounds catch a time base off by tens of
    // seconds (the scan-time correction of 40 s/cm applied to these instant scans moves
    // s by -0.28 % and D by -1 %).
    EXPECT_NEAR(Mean(s), kTrueSvedberg, 0.001 * kTrueSvedberg);
    EXPECT_NEAR(Mean(d), kTrueDiffusion, 0.005 * kTrueDiffusion);
}

}  // namespace
}  // namespace vesk
