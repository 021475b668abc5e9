#pragma once
// Discretisation of one Lamm solve: a uniform radial grid of cells and a time step that
// grows from firstStep with the elapsed time up to maxStep.
#include <cstddef>
#include <limits>

#include "lammsolver/LammCell.h"
#include "lammsolver/LammSpecies.h"

namespace vesk {

struct LammGrid {
    std::size_t cellCount = 2000;
    double firstStep = 0.01;   // s, step at time zero
    double maxStep = 5.0;      // s
    double stepGrowth = 0.05;  // growth with the elapsed time, s per s
    // Growth bound by the boundary's width: a moving boundary of width sqrt(2 D t) passes a
    // point in sqrt(2 D t) / (s omega^2 r); steps a small part of that keep the time error
    // small while the boundary is sharp, and let the step grow as it spreads. s^(1/2).
    double frontStepFactor = std::numeric_limits<double>::infinity();

    // The step the solver takes at time t (before shortening it to land on a target time):
    // min(maxStep, firstStep + min(stepGrowth t, frontStepFactor sqrt(t))).
    double StepAt(double time) const;
    // factor times as many cells and steps of 1/factor the length everywhere, so that a
    // sequence of refined grids halves both dr and dt at every time.
    LammGrid Refined(double factor) const;
};

// A grid on which the solution of one species is accurate to about 2e-5 (4 S, 6e-7 cm^2/s)
// to 2e-4 (20 S, 3e-7 cm^2/s) of its loading concentration at 50000 rpm, measured by
// refinement: cells an eighth of the thinnest layer D / (s omega^2 rb) and at most
// (rb - rm) / 4000 wide (capped at 40000 cells); steps of at most 10 s, growing by 5% of
// the elapsed time and by no more than 2% of the time the boundary takes to pass its own
// width; all refined by fineness >= 1.
LammGrid SuggestLammGrid(const LammCell& cell, const LammSpecies& species, double fineness = 1.0);

}  // namespace vesk
