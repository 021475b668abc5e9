#include "lammsolver/LammSetupCheck.h"

#include <cmath>
#include <cstdio>

namespace vesk {

namespace {
std::string Cm(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.4f cm", value);
    return text;
}
bool Finite(double value) { return std::isfinite(value); }
}  // namespace

std::string CheckLammCell(const LammCell& cell) {
    if (!Finite(cell.meniscus) || cell.meniscus <= 0.0) return "the meniscus must be a positive radius";
    if (!Finite(cell.bottom) || cell.bottom <= cell.meniscus)
        return "the bottom (" + Cm(cell.bottom) + ") must lie beyond the meniscus (" + Cm(cell.meniscus) +
               ")";
    if (!Finite(cell.rpm) || cell.rpm <= 0.0) return "the rotor speed must be positive";
    if (cell.start == LammStart::SyntheticBoundary &&
        (!Finite(cell.layerRadius) || cell.layerRadius <= cell.meniscus || cell.layerRadius >= cell.bottom))
        return "the synthetic boundary (" + Cm(cell.layerRadius) + ") must lie between the meniscus (" +
               Cm(cell.meniscus) + ") and the bottom (" + Cm(cell.bottom) + ")";
    return {};
}

std::string CheckLammSpecies(const LammSpecies& species) {
    if (!Finite(species.svedberg)) return "the sedimentation coefficient must be a number";
    if (!Finite(species.diffusion) || species.diffusion <= 0.0)
        return "the diffusion coefficient must be positive";
    if (!Finite(species.loading)) return "the loading concentration must be a number";
    return {};
}

std::string CheckLammGrid(const LammGrid& grid) {
    if (grid.cellCount < 4) return "the grid needs at least 4 cells";
    if (!Finite(grid.firstStep) || grid.firstStep <= 0.0 || !Finite(grid.maxStep) || grid.maxStep <= 0.0)
        return "the time steps must be positive";
    if (!Finite(grid.stepGrowth) || grid.stepGrowth < 0.0 || !(grid.frontStepFactor >= 0.0))
        return "the step growth must not be negative";
    return {};
}

}  // namespace vesk
