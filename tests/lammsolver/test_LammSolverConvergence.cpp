// Grid refinement of the Lamm solver: halving dr and dt must shrink the change of the
// solution fourfold (second order in space and time), and the Richardson estimate of the
// remaining error must be small.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "LammProfiles.h"

namespace vesk {
namespace {

using testing::MaxScaledDifference;
using testing::Radii;
using testing::SolveProfile;

struct RefinementCase {
    std::string name;
    LammStart start;
    double svedberg, diffusion, time;
    std::size_t cells;  // coarsest grid
    double maxStep;     // s, coarsest grid
    // Bound on the Richardson estimate of the finest test grid's error (relative to the
    // loading, and to the local value in the bottom layer, where it is largest): about 1.5
    // times what the scheme reaches, so that a loss of accuracy fails.
    double tolerance;
};

// Change between two solutions, relative to the loading 1 (and to the local value where
// that is larger).
double Change(const std::vector<double>& a, const std::vector<double>& b) {
    return MaxScaledDifference(a, b, 1.0);
}

LammCell CellFor(const RefinementCase& c) {
    LammCell cell;  // 6.0 to 7.2 cm, 50000 rpm
    cell.start = c.start;
    cell.layerRadius = 6.3;
    return cell;
}

LammGrid CoarseGrid(const RefinementCase& c) {
    LammGrid grid;
    grid.cellCount = c.cells;
    grid.maxStep = c.maxStep;
    grid.firstStep = 0.05;
    grid.stepGrowth = 0.05;
    return grid;
}

void PrintTo(const RefinementCase& c, std::ostream* out) { *out << c.name; }

class LammRefinement : public ::testing::TestWithParam<RefinementCase> {};

// Refining dr and dt together by 2 and 4: the observed order
// log2(|u1 - u2| / |u2 - u4|) of a second-order scheme lies near 2 (1.8 to 2.2 allows the
// higher-order terms still present on the coarsest grid), and the finest grid's error,
// estimated as |u2 - u4| / (2^p - 1), is below the case's tolerance.
TEST_P(LammRefinement, SpaceAndTimeTogetherConvergeAtSecondOrder) {
    const RefinementCase& c = GetParam();
    const LammCell cell = CellFor(c);
    const LammSpecies species{c.svedberg, c.diffusion, 1.0};
    const auto radii = Radii(cell.meniscus, cell.bottom, 1200);
    const LammGrid grid = CoarseGrid(c);
    const auto u1 = SolveProfile(cell, species, grid, c.time, radii);
    const auto u2 = SolveProfile(cell, species, grid.Refined(2), c.time, radii);
    const auto u4 = SolveProfile(cell, species, grid.Refined(4), c.time, radii);
    const double coarseChange = Change(u1, u2);
    const double fineChange = Change(u2, u4);
    const double order = std::log2(coarseChange / fineChange);
    const double estimate = fineChange / (std::pow(2.0, order) - 1.0);
    EXPECT_GT(order, 1.8) << c.name;
    EXPECT_LT(order, 2.2) << c.name;
    EXPECT_LT(estimate, c.tolerance) << c.name << ": order " << order;
}

// Space alone (same steps on every grid) and time alone (same grid for every step
// length): each error term on its own is second order.
TEST_P(LammRefinement, SpaceAndTimeSeparatelyConvergeAtSecondOrder) {
    const RefinementCase& c = GetParam();
    const LammCell cell = CellFor(c);
    const LammSpecies species{c.svedberg, c.diffusion, 1.0};
    const auto radii = Radii(cell.meniscus, cell.bottom, 1200);
    const LammGrid grid = CoarseGrid(c);
    auto withCells = [&](double factor) {
        LammGrid g = grid;
        g.cellCount = static_cast<std::size_t>(grid.cellCount * factor);
        return SolveProfile(cell, species, g, c.time, radii);
    };
    auto withSteps = [&](double factor) {
        LammGrid g = grid.Refined(factor);
        g.cellCount = grid.cellCount * 2;
        return SolveProfile(cell, species, g, c.time, radii);
    };
    const double spaceOrder =
        std::log2(Change(withCells(1), withCells(2)) / Change(withCells(2), withCells(4)));
    const double timeOrder =
        std::log2(Change(withSteps(1), withSteps(2)) / Change(withSteps(2), withSteps(4)));
    EXPECT_NEAR(spaceOrder, 2.0, 0.2) << c.name;
    EXPECT_NEAR(timeOrder, 2.0, 0.2) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LammRefinement,
    ::testing::Values(RefinementCase{"protein", LammStart::Uniform, 4.4, 6e-7, 3000.0, 500, 20.0, 5e-4},
                      RefinementCase{"fast", LammStart::Uniform, 20.0, 3e-7, 500.0, 1500, 4.0, 4e-3},
                      RefinementCase{"synthetic", LammStart::SyntheticBoundary, 4.4, 6e-7, 2000.0, 500, 20.0,
                                     5e-4},
                      RefinementCase{"floating", LammStart::Uniform, -3.0, 5e-7, 3000.0, 500, 20.0, 3e-4}),
    [](const auto& test) { return test.param.name; });

// The grid SuggestLammGrid chooses (the one the simulator uses) against the same grid
// refined twice: for a second-order scheme the suggested grid's error is 4/3 of the
// change. The bounds are the accuracy the suggested grid is documented to give, in the
// cell (up to 0.1 cm from the bottom) and in the bottom layer (relative to the local value).
struct SuggestedCase {
    std::string name;
    double svedberg, diffusion, time;
    double cellTolerance, bottomTolerance;
};

void PrintTo(const SuggestedCase& c, std::ostream* out) { *out << c.name; }

class SuggestedGrid : public ::testing::TestWithParam<SuggestedCase> {};

TEST_P(SuggestedGrid, MeetsItsDocumentedAccuracy) {
    const SuggestedCase& c = GetParam();
    const LammCell cell;
    const LammSpecies species{c.svedberg, c.diffusion, 1.0};
    const LammGrid grid = SuggestLammGrid(cell, species);
    const auto inner = Radii(cell.meniscus, cell.bottom - 0.1, 1100);
    const auto bottom = Radii(cell.bottom - 0.1, cell.bottom, 400);
    LammSolver coarse(cell, species, grid);
    LammSolver fine(cell, species, grid.Refined(2));
    coarse.AdvanceTo(c.time);
    fine.AdvanceTo(c.time);
    using testing::Profile;
    const double cellError = 4.0 / 3.0 * Change(Profile(coarse, inner), Profile(fine, inner));
    const double bottomError = 4.0 / 3.0 * Change(Profile(coarse, bottom), Profile(fine, bottom));
    EXPECT_LT(cellError, c.cellTolerance) << c.name;
    EXPECT_LT(bottomError, c.bottomTolerance) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, SuggestedGrid,
                         ::testing::Values(SuggestedCase{"protein", 4.4, 6e-7, 3000.0, 3e-5, 1.5e-4},
                                           SuggestedCase{"fast", 20.0, 3e-7, 150.0, 2e-4, 1e-3}),
                         [](const auto& test) { return test.param.name; });

}  // namespace
}  // namespace vesk
