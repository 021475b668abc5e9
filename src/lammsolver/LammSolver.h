#pragma once
// Numerical solution of the Lamm equation for one species in a sector cell:
//
//     dc/dt = (1/r) d/dr [ r D dc/dr - s omega^2 r^2 c ],
//
// between the meniscus rm and the bottom rb, with no flux through either, omega constant
// from t = 0. Cell-centred finite volumes on a uniform grid: each cell's amount
// (r dr-weighted) changes only by the fluxes through its two faces, so the total amount is
// conserved to round-off. The face flux is the exponentially fitted (Scharfetter-Gummel)
// flux, exact for a locally constant flux, which keeps steep boundaries free of
// oscillations at any Peclet number, reproduces the sedimentation-equilibrium profile
// exactly at the cell centres and is second order in dr for resolved profiles. Time
// stepping is TR-BDF2 (a trapezoidal stage and a BDF2 stage), second order and L-stable,
// so the discontinuity of a synthetic boundary and the meniscus layer at t = 0 are damped
// instead of ringing.
#include <cstddef>
#include <vector>

#include "lammsolver/LammCell.h"
#include "lammsolver/LammGrid.h"
#include "lammsolver/LammSpecies.h"
#include "lammsolver/TridiagonalMatrix.h"

namespace vesk {

class LammSolver {
  public:
    // The cell, species and grid must pass CheckLammCell, CheckLammSpecies and CheckLammGrid.
    LammSolver(const LammCell& cell, const LammSpecies& species, const LammGrid& grid);

    // Integrates forward to the given time (at or after time()); the last step is
    // shortened so the solution is at exactly that time.
    void AdvanceTo(double time);

    double time() const { return time_; }
    std::size_t stepCount() const { return stepCount_; }
    std::size_t cellCount() const { return values_.size(); }
    double cellWidth() const { return width_; }
    // Centre radius and cell average (r dr-weighted) of cell i, counted from 0 at the meniscus.
    double CellCentre(std::size_t i) const;
    const std::vector<double>& cellAverages() const { return values_; }

    // The concentration at a radius. Between two cell centres it is the profile of constant
    // flux that the face flux assumes, c_i + (c_i+1 - c_i) (e^(Pe x) - 1) / (e^Pe - 1) at the
    // fraction x of the way, which is exact both in a plateau and in an equilibrium layer;
    // in the half cells at the meniscus and the bottom it is the zero-flux profile
    // c ~ exp(s omega^2 r^2 / (2 D)) through the outermost centre. 0 outside the cell
    // (there is no solute beyond its walls).
    double ConcentrationAt(double radius) const;

    // Integral of c r dr over the cell (amount per radian and unit height).
    double Amount() const;

  private:
    void Step(double dt);
    void MultiplyFlux(const std::vector<double>& c, std::vector<double>& out) const;  // out = K c
    void PrepareMatrix(double coefficient);                                           // V - coefficient K

    double meniscus_, bottom_, width_;
    double reducedDrift_;  // s omega^2 / (2 D), 1/cm^2
    LammGrid grid_;
    std::vector<double> volume_;   // r dr of each cell
    std::vector<double> outflow_;  // face f between cells f and f+1: flux = outflow c_f - inflow c_f+1
    std::vector<double> inflow_;
    std::vector<double> peclet_;  // s omega^2 r_f h / D of face f
    std::vector<double> values_;
    std::vector<double> previous_, work_;  // scratch of a step
    TridiagonalMatrix matrix_;
    double factoredCoefficient_ = -1.0;
    double time_ = 0.0;
    std::size_t stepCount_ = 0;
};

}  // namespace vesk
