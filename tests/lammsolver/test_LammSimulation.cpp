// A mixture is the sum of its species, and bad run descriptions are refused with a message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lammsolver/LammGrid.h"
#include "lammsolver/LammSetupCheck.h"
#include "lammsolver/LammSimulation.h"
#include "lammsolver/LammSolver.h"

namespace vesk {
namespace {

// Species do not interact: the signal of two species is exactly the sum of the two
// solutions on their own grids (same grid choice, so equal to rounding).
TEST(LammSimulation, SignalIsTheSumOfTheSpecies) {
    LammCell cell;
    const std::vector<LammSpecies> species{{4.4, 6e-7, 0.5}, {7.0, 4e-7, 0.2}};
    LammSimulation simulation(cell, species);
    ASSERT_TRUE(simulation.valid()) << simulation.message();
    LammSolver first(cell, species[0], SuggestLammGrid(cell, species[0]));
    LammSolver second(cell, species[1], SuggestLammGrid(cell, species[1]));
    for (double time : {600.0, 1800.0}) {
        simulation.AdvanceTo(time);
        first.AdvanceTo(time);
        second.AdvanceTo(time);
        for (double r = 6.0; r <= 7.2; r += 0.01)
            EXPECT_NEAR(simulation.SignalAt(r), first.ConcentrationAt(r) + second.ConcentrationAt(r), 1e-15)
                << r;
    }
    EXPECT_EQ(simulation.SignalAt(5.99), 0.0);  // the air above the meniscus holds no solute
}

struct BadSetup {
    std::string name;
    LammCell cell;
    std::vector<LammSpecies> species;
    double fineness;
    std::string message;
};

LammCell Cell(double meniscus, double bottom, double rpm) {
    LammCell cell;
    cell.meniscus = meniscus;
    cell.bottom = bottom;
    cell.rpm = rpm;
    return cell;
}

LammCell Synthetic(double layer) {
    LammCell cell;
    cell.start = LammStart::SyntheticBoundary;
    cell.layerRadius = layer;
    return cell;
}

TEST(LammSimulation, RefusesBadSetupsWithAMessage) {
    const LammSpecies good{4.4, 6e-7, 0.8};
    const std::vector<BadSetup> cases{
        {"bottom inside meniscus",
         Cell(6.5, 6.0, 50000),
         {good},
         1.0,
         "the bottom (6.0000 cm) must lie beyond the meniscus (6.5000 cm)"},
        {"no meniscus", Cell(0.0, 7.2, 50000), {good}, 1.0, "the meniscus must be a positive radius"},
        {"no speed", Cell(6.0, 7.2, 0.0), {good}, 1.0, "the rotor speed must be positive"},
        {"layer outside",
         Synthetic(7.3),
         {good},
         1.0,
         "the synthetic boundary (7.3000 cm) must lie between the meniscus (6.0000 cm) and the bottom "
         "(7.2000 cm)"},
        {"no species", Cell(6.0, 7.2, 50000), {}, 1.0, "no species to simulate"},
        {"no diffusion",
         Cell(6.0, 7.2, 50000),
         {good, {4.4, 0.0, 0.8}},
         1.0,
         "species 2: the diffusion coefficient must be positive"},
        {"coarser grid", Cell(6.0, 7.2, 50000), {good}, 0.5, "the grid fineness must be at least 1"},
    };
    for (const BadSetup& c : cases) {
        LammSimulation simulation(c.cell, c.species, c.fineness);
        EXPECT_FALSE(simulation.valid()) << c.name;
        EXPECT_EQ(simulation.message(), c.message) << c.name;
    }
}

TEST(LammSetupCheck, RefusesUnusableGrids) {
    LammGrid grid;
    EXPECT_EQ(CheckLammGrid(grid), "");
    grid.cellCount = 3;
    EXPECT_EQ(CheckLammGrid(grid), "the grid needs at least 4 cells");
    grid.cellCount = 100;
    grid.maxStep = 0.0;
    EXPECT_EQ(CheckLammGrid(grid), "the time steps must be positive");
    grid.maxStep = 1.0;
    grid.stepGrowth = -0.1;
    EXPECT_EQ(CheckLammGrid(grid), "the step growth must not be negative");
}

// Refined grids scale cells up and every step down by the same factor, which is what the
// convergence tests rely on to halve dr and dt at every time.
TEST(LammGrid, RefinedHalvesStepsEverywhere) {
    LammGrid grid;
    grid.cellCount = 300;
    grid.firstStep = 0.1;
    grid.maxStep = 8.0;
    grid.stepGrowth = 0.05;
    const LammGrid fine = grid.Refined(2);
    EXPECT_EQ(fine.cellCount, 600u);
    for (double t : {0.0, 10.0, 100.0, 1000.0}) EXPECT_DOUBLE_EQ(fine.StepAt(t), grid.StepAt(t) / 2) << t;
}

}  // namespace
}  // namespace vesk
