#pragma once
// Hydrodynamic quantities derived from the fitted sedimentation and diffusion
// coefficients of one component and the solution data: molar mass with its standard
// deviation, Stokes radius and excluded volume, the anhydrous sphere and the hydration
// shell, and the frictional ratio. CGS units throughout.
#include <cmath>

#include "common/Real.h"

namespace vesk {

// How the diffusion coefficient of a component was obtained in the fit.
enum class DiffusionCoupling {
    Free,                // fitted or fixed on its own
    MolarMassGiven,      // D = k s_int (the molar mass was given)
    FrictionRatioGiven,  // D = k / sqrt(s_int) (the frictional ratio was given)
};

// The fit results of one component that the quantities are derived from.
struct ComponentHydrodynamics {
    DiffusionCoupling coupling = DiffusionCoupling::Free;
    Real couplingConstant = 0;  // k of the coupling
    Real diffusionSd = 0;       // standard deviation of D as the report shows it, cm^2/s
    Real sedimentationSd = 0;   // standard deviation of s_int (0 when s is fixed), 1/s
    Real psv = 0.73;            // partial specific volume, cm^3/g
    Real psvRho = 0.73;         // psv * solution density
    Real diffusion = 0;         // D, cm^2/s
    Real sedimentation = 0;     // s_int = s * omega1^2, 1/s
};

// The run data shared by all components.
struct SolutionConditions {
    Real temperature = 20;   // degrees Celsius
    Real omega1Squared = 0;  // squared angular velocity of the first scan, 1/s^2
    Real viscosity = 1;      // centipoise
    Real density = 1;        // g/cm^3
};

struct DerivedQuantities {
    Real molarMass = 0;                // M, g/mol
    Real molarMassSd = 0;              // standard deviation of M
    Real stokesRadius = 0;             // R_s, cm
    Real excludedVolume = 0;           // u_s of the hydrodynamic sphere, L/g
    Real anhydrousRadius = 0;          // R_0 of the sphere of volume psv M / N_A, cm
    Real anhydrousExcludedVolume = 0;  // u_0, L/g
    Real frictionRatio = 0;            // f/f0

    Real StokesRadiusMetres() const { return stokesRadius * 0.01L; }
    // Thickness of the hydration shell, (R_s - R_0), in metres.
    Real ShellThickness() const { return ResolvedDifference(stokesRadius, anhydrousRadius) * 0.01L; }
    // Hydration volume, a quarter of the excluded-volume difference times 1000.
    Real HydrationVolume() const { return ResolvedDifference(excludedVolume, anhydrousExcludedVolume) * 250; }

    // a - b, or 0 when the two agree to 1e-12 of the larger: the radii and volumes come
    // from double-precision fit values through cube roots and products, so a smaller
    // difference is rounding, not a shell (a sphere made from its own s and D has none).
    static Real ResolvedDifference(Real a, Real b) {
        const Real d = a - b;
        const Real scale = std::fmax(std::fabs(a), std::fabs(b));
        return std::fabs(d) <= 1e-12L * scale ? Real(0) : d;
    }
};

// M = s_int R T_K / (D (1 - psv rho) omega1^2), T_K = T + 273.15;
// sd of M: 0 when the molar mass was given; 1.5 sqrt(s_int) sd_s R T_K / (k (1 - psv rho)
// omega1^2) with a given frictional ratio; otherwise R T_K / (D (1 - psv rho) omega1^2)
// * sqrt((s_int sd_D / D)^2 + sd_s^2).
// R_s = k_B T_K / (6 pi (eta/100) D); u_s = (16 pi/3) R_s^3 N_A 1e-3 / M;
// R_0 = (3 psv M / (4 pi N_A))^(1/3); u_0 likewise from R_0;
// f/f0 = (M^2 / (psv 162 pi^2 N_A^2))^(1/3) (1 - psv rho) (100/eta) omega1^2 / s_int.
// Inputs that divide by zero (D = 0, s_int = 0, psv rho = 1) give infinite or
// not-a-number results, which the number formats show as such.
DerivedQuantities ComputeDerivedQuantities(const ComponentHydrodynamics& component,
                                           const SolutionConditions& solution);

}  // namespace vesk
