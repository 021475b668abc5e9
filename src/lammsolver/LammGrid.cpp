#include "lammsolver/LammGrid.h"

#include <algorithm>
#include <cmath>

namespace vesk {

namespace {
constexpr double kCellsAcrossCell = 4000.0;  // widest cell: (rb - rm) / 4000
constexpr double kCellsPerLayer = 8.0;       // cells across D / (s omega^2 rb)
constexpr double kMostCells = 40000.0;
constexpr double kFrontPart = 0.02;                 // part of the boundary's passing time per step
constexpr double kLongestStep = 10.0;               // s
constexpr double kFirstStepOfCellDiffusion = 0.05;  // first step as a part of h^2 / D
constexpr double kStepGrowth = 0.05;
}  // namespace

double LammGrid::StepAt(double time) const {
    return std::min(maxStep, firstStep + std::min(stepGrowth * time, frontStepFactor * std::sqrt(time)));
}

LammGrid LammGrid::Refined(double factor) const {
    LammGrid refined = *this;
    refined.cellCount = static_cast<std::size_t>(std::llround(static_cast<double>(cellCount) * factor));
    refined.firstStep = firstStep / factor;
    refined.maxStep = maxStep / factor;
    refined.stepGrowth = stepGrowth / factor;
    refined.frontStepFactor = frontStepFactor / factor;
    return refined;
}

LammGrid SuggestLammGrid(const LammCell& cell, const LammSpecies& species, double fineness) {
    const double length = cell.bottom - cell.meniscus;
    const double drift = std::fabs(SedimentationSeconds(species)) * AngularVelocitySquared(cell.rpm) *
                         cell.bottom;  // fastest sedimentation velocity, cm/s
    double width = length / kCellsAcrossCell;
    if (drift > 0.0) width = std::min(width, species.diffusion / drift / kCellsPerLayer);
    width = std::max(width, length / kMostCells);

    LammGrid grid;
    grid.cellCount = static_cast<std::size_t>(std::ceil(length / width - 1e-9));
    width = length / static_cast<double>(grid.cellCount);
    grid.maxStep = kLongestStep;
    grid.firstStep = std::min(grid.maxStep, kFirstStepOfCellDiffusion * width * width / species.diffusion);
    grid.stepGrowth = kStepGrowth;
    if (drift > 0.0) grid.frontStepFactor = kFrontPart * std::sqrt(2.0 * species.diffusion) / drift;
    return grid.Refined(std::max(1.0, fineness));
}

}  // namespace vesk
