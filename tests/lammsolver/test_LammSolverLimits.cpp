// Limits in which the Lamm equation has exact answers: sedimentation equilibrium, pure
// diffusion, the second-moment boundary law r^2 = r0^2 exp(2 s omega^2 t) with the radially
// diluted plateau c0 exp(-2 s omega^2 t), and the midpoint of a sharp boundary.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "LammProfiles.h"

namespace vesk {
namespace {

using testing::Drift;

// ---- sedimentation equilibrium ----

struct EquilibriumCase {
    std::string name;
    double svedberg;
};
void PrintTo(const EquilibriumCase& c, std::ostream* out) { *out << c.name; }

class Equilibrium : public ::testing::TestWithParam<EquilibriumCase> {};

// A short column (6.9 to 7.2 cm) at 20000 rpm, run with large steps for 300000 s (the
// transient has decayed below 3e-7 of the profile, measured by running longer), must end in
// c = A exp(s omega^2 r^2 / (2 D)) with A fixed by the loaded amount. Tolerance 1e-5
// relative: the exponentially fitted flux has this profile as its exact steady state at the
// cell centres, and the midpoint-rule difference between the discrete and the exact
// normalisation, (s omega^2 r h / D)^2 / 24 with 1200 cells, is about 1.3e-6.
TEST_P(Equilibrium, LongRunEndsInTheExponentialProfile) {
    LammCell cell;
    cell.meniscus = 6.9;
    cell.bottom = 7.2;
    cell.rpm = 20000;
    const LammSpecies species{GetParam().svedberg, 6e-7, 0.8};
    LammGrid grid;
    grid.cellCount = 1200;
    grid.firstStep = 1.0;
    grid.maxStep = 500.0;
    grid.stepGrowth = 0.1;
    LammSolver solver(cell, species, grid);
    solver.AdvanceTo(300000.0);

    const double sigma = Drift(cell, species) / (2.0 * species.diffusion);  // 1/cm^2
    const double m2 = cell.meniscus * cell.meniscus;
    const double b2 = cell.bottom * cell.bottom;
    // integral of A exp(sigma (r^2 - m^2)) r dr = c0 (b^2 - m^2) / 2
    const double amplitude = species.loading * (b2 - m2) * sigma / std::expm1(sigma * (b2 - m2));
    double worst = 0.0;
    for (double r : testing::Radii(cell.meniscus, cell.bottom, 300)) {
        const double exact = amplitude * std::exp(sigma * (r * r - m2));
        worst = std::max(worst, std::fabs(solver.ConcentrationAt(r) / exact - 1.0));
    }
    EXPECT_LT(worst, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Cases, Equilibrium,
                         ::testing::Values(EquilibriumCase{"sinking", 4.4},
                                           EquilibriumCase{"floating", -2.0}),
                         [](const auto& test) { return test.param.name; });

// ---- pure diffusion ----

// Without sedimentation a uniform cell has no flux anywhere: it must stay uniform to
// round-off (1e-14 relative over some thousand steps). A geometric error in the sector
// fluxes (an r factor missing at a face) would make it drift.
TEST(PureDiffusion, UniformCellStaysUniform) {
    const LammCell cell;
    const LammSpecies species{0.0, 6e-7, 0.8};
    LammSolver solver(cell, species, SuggestLammGrid(cell, species));
    solver.AdvanceTo(10000.0);
    EXPECT_GT(solver.stepCount(), 1000u);
    for (double value : solver.cellAverages()) EXPECT_NEAR(value, 0.8, 0.8 * 1e-14);
}

// A synthetic boundary without sedimentation spreads until the solute fills the cell at
// the loaded amount divided by the cell's r dr: c0 (rb^2 - rl^2) / (rb^2 - rm^2). D = 1e-5
// relaxes in L^2 / (pi^2 D) = 15000 s; after 300000 s the rest is below 1e-8, so 1e-7.
TEST(PureDiffusion, SyntheticBoundaryEvensOut) {
    LammCell cell;
    cell.start = LammStart::SyntheticBoundary;
    cell.layerRadius = 6.5;
    const LammSpecies species{0.0, 1e-5, 1.0};
    LammGrid grid;
    grid.cellCount = 400;
    grid.firstStep = 0.1;
    grid.maxStep = 1000.0;
    grid.stepGrowth = 0.1;
    LammSolver solver(cell, species, grid);
    const double expected = (7.2 * 7.2 - 6.5 * 6.5) / (7.2 * 7.2 - 6.0 * 6.0);
    for (double r : testing::Radii(6.0, 7.2, 24))
        EXPECT_GT(std::fabs(solver.ConcentrationAt(r) - expected), 0.1);
    solver.AdvanceTo(300000.0);
    for (double r : testing::Radii(6.0, 7.2, 24)) EXPECT_NEAR(solver.ConcentrationAt(r), expected, 1e-7) << r;
}

// ---- boundary position and plateau ----

struct MomentCase {
    std::string name;
    LammStart start;
    double svedberg, diffusion;
    double plateauRadius;  // far from the boundary and from the bottom layer at all times
    std::vector<double> times;
};
void PrintTo(const MomentCase& c, std::ostream* out) { *out << c.name; }

class SecondMoment : public ::testing::TestWithParam<MomentCase> {};

// While a plateau exists, the second-moment boundary radius obeys r^2 = r0^2 exp(2 s omega^2 t)
// exactly (r0 the meniscus, or the layering radius of a synthetic boundary) and the plateau
// is diluted to c0 exp(-2 s omega^2 t). On the suggested grid the plateau holds to 1e-10
// until the back-diffusion from the bottom layer reaches it (2.5e-6 at 6.85 cm after 6000 s
// for the protein), hence 1e-5 relative; the radius holds to about 1e-6 cm (the error of
// the sampled integral), hence 5e-6 cm.
TEST_P(SecondMoment, FollowsTheExactBoundaryLaw) {
    const MomentCase& c = GetParam();
    LammCell cell;
    cell.start = c.start;
    cell.layerRadius = 6.25;
    const double origin = c.start == LammStart::Uniform ? cell.meniscus : cell.layerRadius;
    const LammSpecies species{c.svedberg, c.diffusion, 0.8};
    LammSolver solver(cell, species, SuggestLammGrid(cell, species));
    const double drift = Drift(cell, species);
    const double plateauRadius = c.plateauRadius;
    for (double time : c.times) {
        solver.AdvanceTo(time);
        const double plateau = solver.ConcentrationAt(plateauRadius);
        EXPECT_NEAR(plateau / (0.8 * std::exp(-2.0 * drift * time)), 1.0, 1e-5) << c.name << " at " << time;
        EXPECT_NEAR(testing::SecondMomentRadius(solver, cell.meniscus, plateauRadius),
                    origin * std::exp(drift * time), 5e-6)
            << c.name << " at " << time;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SecondMoment,
    ::testing::Values(MomentCase{"protein", LammStart::Uniform, 4.4, 6e-7, 6.85, {1000.0, 3000.0, 6000.0}},
                      MomentCase{"slowDiffusing", LammStart::Uniform, 10.0, 2e-7, 6.85, {500.0, 1500.0}},
                      MomentCase{"fastDiffusing", LammStart::Uniform, 2.0, 1.5e-6, 6.6, {1000.0, 3000.0}},
                      MomentCase{
                          "synthetic", LammStart::SyntheticBoundary, 4.4, 6e-7, 6.85, {1000.0, 3000.0}}),
    [](const auto& test) { return test.param.name; });

// A sharp boundary (D = 5e-8 cm^2/s, width sqrt(2 D t) = 0.016 cm at 2500 s) has its
// half-plateau point at the sharp-boundary position rm exp(s omega^2 t); its asymmetry
// (radial dilution makes the boundary steeper on its inner side) shifts it by under
// 1e-4 cm, under 1% of the width (measured: 2.5e-5 cm at 2500 s).
TEST(SharpBoundary, MidpointMovesAsMeniscusTimesExpOfDrift) {
    const LammCell cell;
    const LammSpecies species{4.4, 5e-8, 1.0};
    LammSolver solver(cell, species, SuggestLammGrid(cell, species));
    const double drift = Drift(cell, species);
    for (double time : {1000.0, 2500.0}) {
        solver.AdvanceTo(time);
        const double half = 0.5 * solver.ConcentrationAt(6.9);
        EXPECT_NEAR(testing::RadiusAtLevel(solver, cell.meniscus, cell.bottom, half),
                    cell.meniscus * std::exp(drift * time), 1e-4)
            << time;
    }
}

}  // namespace
}  // namespace vesk
