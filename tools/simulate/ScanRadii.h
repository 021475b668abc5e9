#pragma once
// The radii of every scan of a simulated run.
#include <cstddef>
#include <vector>

#include "simulate/SimulateSettings.h"

namespace vesk {

// scanStart + i radialStep up to scanEnd (never beyond it). Absorbance radii are rounded to the 4 decimals
// the file holds, so the simulation is evaluated where the reader will place the points;
// interference radii stay exact, because the reader rebuilds them as equally spaced from
// the step in the title.
std::vector<double> ScanRadii(const SimulateSettings& settings);

// The number of points from scanStart to scanEnd in steps of radialStep, without making
// the list (for checking settings that would give millions of points).
std::size_t ScanPointCount(const SimulateSettings& settings);

}  // namespace vesk
