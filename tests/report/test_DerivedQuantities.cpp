#include <gtest/gtest.h>

#include <cmath>

#include "report/DerivedQuantities.h"
#include "report/HydrodynamicConstants.h"

namespace vesk {
namespace {

// A protein-like component at 50000 rpm and 20 degrees C:
//   omega1^2 = (pi 50000 / 30)^2 = 27415567.7808037739 1/s^2
//   s = 4.3 S: s_int = 4.3e-13 omega1^2 = 1.17886941457456228e-5 1/s
//   sd of s = 0.05 S: sd_s = 0.05e-13 omega1^2 = 1.37077838904018870e-7 1/s
//   D = 6.1e-7 cm^2/s, sd_D = 1.2e-8; psv = 0.73, rho = 0.9982, psv rho = 0.728686
//   eta = 1.002 cP, T_K = 293.15 K
// With R = 8.3166e7, k_B = 1.3804e-16, N_A = 6.0247e23 (reference digits from
// derived_reference.py, mpmath at 40 digits):
//   M   = 4.3e-13 * 8.3166e7 * 293.15 / (6.1e-7 * 0.271314)        = 63343.5105618956778
//   R_s = 1.3804e-16 * 293.15 / (6 pi 0.01002 * 6.1e-7)           = 3.51233692569090988e-7 cm
//   u_s = 16 pi/3 R_s^3 6.0247e23 1e-3 / M                          = 6.90510690199442526e-3 L/g
//   R_0 = (3 * 0.73 * M / (4 pi 6.0247e23))^(1/3)                   = 2.63633331514696852e-7 cm
//   u_0 = 16 pi/3 R_0^3 N_A 1e-3 / M = 4 psv 1e-3                   = 2.92e-3 L/g
//   shell (R_s - R_0) 0.01 = 8.76003610543941359e-10 m; hydration (u_s - u_0) 250 = 0.996276725498606316
//   f/f0 = (M^2 / (0.73 162 pi^2 N_A^2))^(1/3) 0.271314 (100/1.002) / 4.3e-13 = 1.33229773295399015
// Molar-mass deviation per coupling:
//   free:       M sqrt((sd_D/D)^2 + (sd_s/s_int)^2) = 1447.50796979824114
//   mass given: 0
//   friction given (k = D sqrt(s_int)): 1.5 sqrt(s_int) sd_s R T_K / (k 0.271314 omega1^2)
//               = 1.5 M sd_s / s_int = 1104.82867259120368
// Tolerance 1e-15 relative: the extended-precision arithmetic (about 30 operations at
// 5.4e-20) and the rounding of the decimal inputs stay below 1e-17; the report shows
// five digits.
constexpr Real kRelativeTolerance = 1e-15L;

class DerivedQuantitiesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const Real omega = kPi * 50000 / 30;
        solution.temperature = 20;
        solution.omega1Squared = omega * omega;
        solution.viscosity = 1.002L;
        solution.density = 0.9982L;
        component.psv = 0.73L;
        component.psvRho = 0.73L * 0.9982L;
        component.diffusion = 6.1e-7L;
        component.diffusionSd = 1.2e-8L;
        component.sedimentation = 4.3e-13L * solution.omega1Squared;
        component.sedimentationSd = 0.05e-13L * solution.omega1Squared;
    }

    static void ExpectRelative(Real actual, Real expected, const char* what) {
        EXPECT_LE(std::fabs(actual - expected), kRelativeTolerance * std::fabs(expected))
            << what << ": " << static_cast<double>(actual) << " vs " << static_cast<double>(expected);
    }

    // Everything except the molar-mass deviation is the same for the three couplings.
    static void ExpectCommonQuantities(const DerivedQuantities& q) {
        ExpectRelative(q.molarMass, 63343.5105618956778L, "M");
        ExpectRelative(q.StokesRadiusMetres(), 3.51233692569090988e-9L, "R_s");
        ExpectRelative(q.excludedVolume, 6.90510690199442526e-3L, "u_s");
        ExpectRelative(q.anhydrousRadius, 2.63633331514696852e-7L, "R_0");
        ExpectRelative(q.anhydrousExcludedVolume, 2.92e-3L, "u_0");
        ExpectRelative(q.ShellThickness(), 8.76003610543941359e-10L, "shell");
        ExpectRelative(q.HydrationVolume(), 0.996276725498606316L, "hydration");
        ExpectRelative(q.frictionRatio, 1.33229773295399015L, "f/f0");
    }

    SolutionConditions solution;
    ComponentHydrodynamics component;
};

TEST_F(DerivedQuantitiesTest, FreeDiffusionCombinesBothDeviations) {
    const DerivedQuantities q = ComputeDerivedQuantities(component, solution);
    ExpectCommonQuantities(q);
    ExpectRelative(q.molarMassSd, 1447.50796979824114L, "sd M");
}

TEST_F(DerivedQuantitiesTest, GivenMolarMassHasExactlyZeroDeviation) {
    component.coupling = DiffusionCoupling::MolarMassGiven;
    component.couplingConstant = component.diffusion / component.sedimentation;
    const DerivedQuantities q = ComputeDerivedQuantities(component, solution);
    ExpectCommonQuantities(q);
    EXPECT_EQ(q.molarMassSd, 0.0L);
}

TEST_F(DerivedQuantitiesTest, GivenFrictionRatioTakesTheDeviationFromS) {
    component.coupling = DiffusionCoupling::FrictionRatioGiven;
    component.couplingConstant = component.diffusion * std::sqrt(component.sedimentation);
    component.diffusionSd = 0;  // not used in this coupling
    const DerivedQuantities q = ComputeDerivedQuantities(component, solution);
    ExpectCommonQuantities(q);
    ExpectRelative(q.molarMassSd, 1104.82867259120368L, "sd M");
}

TEST_F(DerivedQuantitiesTest, ZeroDeviationsGiveZeroMassDeviationOnly) {
    component.diffusionSd = 0;
    component.sedimentationSd = 0;
    const DerivedQuantities q = ComputeDerivedQuantities(component, solution);
    EXPECT_EQ(q.molarMassSd, 0.0L);
    ExpectCommonQuantities(q);
}

// A compact sphere: s and D made for M = 50000 g/mol, psv = 0.73, rho = 1, eta = 1 cP with
// the Stokes radius equal to the anhydrous radius. The frictional ratio is then
// R / (k_B N_A) = 8.3166 / (1.3804 * 6.0247) = 1.0000125 (the gas constant and the product
// k_B N_A differ in the fifth digit), and the shell thickness is zero.
TEST(DerivedQuantities, CompactSphereHasFrictionRatioOneAndNoShell) {
    SolutionConditions solution;
    solution.temperature = 20;
    solution.omega1Squared = 2.5e7L;
    solution.viscosity = 1;
    solution.density = 1;
    const Real kelvin = 293.15L;
    const Real mass = 50000;
    const Real radius = std::cbrt(3 * 0.73L * mass / (4 * kPi * kAvogadroNumber));
    ComponentHydrodynamics sphere;
    sphere.psv = 0.73L;
    sphere.psvRho = 0.73L;
    sphere.diffusion = kBoltzmannConstant * kelvin / (6 * kPi * 0.01L * radius);
    sphere.sedimentation =
        mass * (1 - 0.73L) * sphere.diffusion * solution.omega1Squared / (kGasConstant * kelvin);

    const DerivedQuantities q = ComputeDerivedQuantities(sphere, solution);
    // Relative tolerance 1e-15 as above; the thickness is compared with the radius.
    EXPECT_NEAR(static_cast<double>(q.molarMass), 50000.0, 50000.0 * 1e-15);
    EXPECT_NEAR(static_cast<double>(q.frictionRatio), 8.3166 / (1.3804 * 6.0247), 1e-15);
    EXPECT_EQ(q.ShellThickness(), 0.0L);
    EXPECT_EQ(q.HydrationVolume(), 0.0L);
}

}  // namespace
}  // namespace vesk
