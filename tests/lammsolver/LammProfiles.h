#pragma once
// Helpers of the Lamm solver tests: solving one species to a time, sampling profiles and
// measuring boundaries.
#include <algorithm>
#include <cmath>
#include <vector>

#include "lammsolver/LammCell.h"
#include "lammsolver/LammGrid.h"
#include "lammsolver/LammSolver.h"
#include "lammsolver/LammSpecies.h"

namespace vesk::testing {

// Radii from first to last (inclusive) in count equal steps.
inline std::vector<double> Radii(double first, double last, int count) {
    std::vector<double> radii;
    for (int i = 0; i <= count; ++i) radii.push_back(first + (last - first) * i / count);
    return radii;
}

inline std::vector<double> Profile(const LammSolver& solver, const std::vector<double>& radii) {
    std::vector<double> values;
    for (double r : radii) values.push_back(solver.ConcentrationAt(r));
    return values;
}

inline std::vector<double> SolveProfile(const LammCell& cell, const LammSpecies& species,
                                        const LammGrid& grid, double time, const std::vector<double>& radii) {
    LammSolver solver(cell, species, grid);
    solver.AdvanceTo(time);
    return Profile(solver, radii);
}

inline double MaxDifference(const std::vector<double>& a, const std::vector<double>& b) {
    double largest = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i) largest = std::max(largest, std::fabs(a[i] - b[i]));
    return largest;
}

// Largest difference relative to max(scale, |b|): absolute (in units of scale, the loading
// concentration) where the solution is below the loading, relative where it is above, as
// in the accumulation at the bottom, whose concentration reaches many times the loading.
inline double MaxScaledDifference(const std::vector<double>& a, const std::vector<double>& b, double scale) {
    double largest = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i)
        largest = std::max(largest, std::fabs(a[i] - b[i]) / std::max(scale, std::fabs(b[i])));
    return largest;
}

// s omega^2 of a species in a cell, 1/s.
inline double Drift(const LammCell& cell, const LammSpecies& species) {
    return SedimentationSeconds(species) * AngularVelocitySquared(cell.rpm);
}

// Second-moment boundary radius: the radius of a sharp boundary that leaves the same
// amount between the meniscus and the plateau radius, from
// integral_rm^rp c r dr = c(rp) (rp^2 - rbar^2) / 2 (trapezoidal rule on a fine sampling).
inline double SecondMomentRadius(const LammSolver& solver, double meniscus, double plateauRadius) {
    const int count = 20000;
    const double step = (plateauRadius - meniscus) / count;
    double integral = 0.0;
    for (int i = 0; i <= count; ++i) {
        const double r = meniscus + i * step;
        const double weight = (i == 0 || i == count) ? 0.5 : 1.0;
        integral += weight * solver.ConcentrationAt(r) * r * step;
    }
    const double plateau = solver.ConcentrationAt(plateauRadius);
    return std::sqrt(plateauRadius * plateauRadius - 2.0 * integral / plateau);
}

// First radius (searching outward from the meniscus) at which the profile reaches the
// given level, linearly interpolated between samples 1e-5 cm apart.
inline double RadiusAtLevel(const LammSolver& solver, double meniscus, double bottom, double level) {
    const double step = 1e-5;
    double previous = solver.ConcentrationAt(meniscus);
    for (double r = meniscus + step; r <= bottom; r += step) {
        const double value = solver.ConcentrationAt(r);
        if (value >= level) return r - step * (value - level) / (value - previous);
        previous = value;
    }
    return bottom;
}

}  // namespace vesk::testing
