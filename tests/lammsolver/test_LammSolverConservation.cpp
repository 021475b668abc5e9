// The finite-volume scheme conserves the loaded amount to round-off and keeps steep
// boundaries free of oscillations.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "LammProfiles.h"

namespace vesk {
namespace {

struct SchemeCase {
    std::string name;
    LammStart start;
    double svedberg, diffusion, time;
    std::size_t cells;  // 0: the suggested grid
    double maxStep;     // s, with cells != 0
};
void PrintTo(const SchemeCase& c, std::ostream* out) { *out << c.name; }

LammCell CellFor(const SchemeCase& c) {
    LammCell cell;  // 6.0 to 7.2 cm, 50000 rpm
    cell.start = c.start;
    cell.layerRadius = 6.4;
    return cell;
}

LammGrid GridFor(const SchemeCase& c, const LammCell& cell, const LammSpecies& species) {
    if (c.cells == 0) return SuggestLammGrid(cell, species);
    LammGrid grid;
    grid.cellCount = c.cells;
    grid.firstStep = c.maxStep;  // large steps from the start
    grid.maxStep = c.maxStep;
    grid.stepGrowth = 0.0;
    return grid;
}

class Scheme : public ::testing::TestWithParam<SchemeCase> {};

// The loaded amount integral c r dr is c0 (rb^2 - rl^2) / 2 (rl the meniscus, or the layering
// radius) at the start and stays so: the face fluxes cancel between neighbours and vanish
// at the walls, so only rounding changes it, about 1e-16 per cell and step, well below 1e-12
// relative after the thousands of steps of these runs.
TEST_P(Scheme, ConservesTheLoadedAmount) {
    const SchemeCase& c = GetParam();
    const LammCell cell = CellFor(c);
    const LammSpecies species{c.svedberg, c.diffusion, 0.8};
    LammSolver solver(cell, species, GridFor(c, cell, species));
    const double inner = c.start == LammStart::Uniform ? cell.meniscus : cell.layerRadius;
    const double loaded = 0.8 * (cell.bottom * cell.bottom - inner * inner) / 2.0;
    EXPECT_NEAR(solver.Amount() / loaded, 1.0, 1e-14) << c.name;
    solver.AdvanceTo(c.time);
    EXPECT_GE(solver.stepCount(), 100u);
    EXPECT_NEAR(solver.Amount() / loaded, 1.0, 1e-12) << c.name;
}

// From a uniform cell or a synthetic boundary the exact profile is monotone at all times
// (rising from meniscus to bottom for s >= 0, falling for a floating species) and never
// negative. The coarse cases have cell Peclet numbers far above 2 and steps of several
// cells, where central differences or Crank-Nicolson would ring; the scheme must stay
// monotone (to 1e-12 of the loading, round-off) and non-negative.
TEST_P(Scheme, SteepBoundaryDoesNotOscillate) {
    const SchemeCase& c = GetParam();
    const double direction = c.svedberg < 0.0 ? -1.0 : 1.0;
    const LammCell cell = CellFor(c);
    const LammSpecies species{c.svedberg, c.diffusion, 0.8};
    LammSolver solver(cell, species, GridFor(c, cell, species));
    for (int part = 1; part <= 4; ++part) {
        solver.AdvanceTo(c.time * part / 4);
        const auto& values = solver.cellAverages();
        for (std::size_t i = 0; i < values.size(); ++i) {
            ASSERT_GE(values[i], -1e-12) << c.name << " cell " << i << " at " << solver.time();
            if (i > 0) {
                ASSERT_GE(direction * (values[i] - values[i - 1]), -1e-12)
                    << c.name << " cell " << i << " at " << solver.time();
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Scheme,
    ::testing::Values(
        SchemeCase{"protein", LammStart::Uniform, 4.4, 6e-7, 8000.0, 0, 0.0},
        SchemeCase{"synthetic", LammStart::SyntheticBoundary, 4.4, 6e-7, 4000.0, 0, 0.0},
        SchemeCase{"floating", LammStart::Uniform, -3.0, 5e-7, 8000.0, 0, 0.0},
        SchemeCase{"nonSedimenting", LammStart::SyntheticBoundary, 0.0, 1e-6, 8000.0, 0, 0.0},
        // Peclet s omega^2 r h / D about 20 at the bottom, the boundary moving
        // about 3 cells per step
        SchemeCase{"coarseSharp", LammStart::Uniform, 20.0, 1e-7, 2000.0, 300, 20.0},
        SchemeCase{"coarseSyntheticSharp", LammStart::SyntheticBoundary, 20.0, 1e-7, 2000.0, 300, 20.0},
        // D dt / h^2 about 12 at the step of the synthetic boundary: the
        // trapezoidal rule alone would carry its sharp edge as a sign-flipping
        // ripple; the BDF2 stage damps it
        SchemeCase{"coarseSyntheticStiff", LammStart::SyntheticBoundary, 4.4, 2e-6, 10000.0, 300, 100.0}),
    [](const auto& test) { return test.param.name; });

}  // namespace
}  // namespace vesk
